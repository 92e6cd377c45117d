// The str. functions of a string assignment; an unknown one leaves the variable unchanged.
onstart
%S1% = str.replace(a-b-c, -, +)
%S2% = str.locate(hello, ll)
%S3% = str.substring(abcdef, 2, 3)
%S4% = str.toxml(a < b, TAG)
%S5% = str.tohtml(x[BR]y)
%S6% = str.touppercase(abc)
%S7% = str.len(hello)
%S8% = str.charcode(A)
%S9% = str.fromcharcode(66)
message %S1%|%S2%|%S3%|%S4%|%S5%|%S6%|%S7%|%S8%|%S9%
%S1% = str.replace(a-b, -, [empty])
%S2% = str.unknown(x)
%S3% = str.tolowercase(ABC)
message %S1% %S2% %S3%
%S4% = str.substring(abc)
end onstart
// expect: message |  | a+b+c|3|bcd|<tag>a &lt; b</tag>\n|x<br>y|ABC|5|65|B
// expect: message |  | ab 3 abc
// expect: message | QuizScript Error | QuizScript Error\n\nLine 17 of SCR_: str.substring() needs 3 arguments.\n\n%S4% = str.substring(abc)
