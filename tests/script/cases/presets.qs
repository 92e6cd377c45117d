// The "Set" pass: numbers and texts (the blank after the name is kept); a bad number is reported;
// a file form turns into the file's text at the first statement that reaches the assignments.
// preset
// host: title Demo
// file: intro.txt: Intro $TEST.NAME
Set %V1% 42
Set %S1% hello
Set %V2% abc
Set %S2%\\file:intro.txt
onstart
message %V1%/%S1%/%V2%
%V3% = 1
message %S2%
end onstart
// expect: message | QuizScript Error | QuizScript Error\n\nLine 8 of SCR_: The preset of %V2% is not a number.\n\nSet %V2% abc
// expect: message |  | 42/ hello/0
// expect: message |  | Intro Demo\n
