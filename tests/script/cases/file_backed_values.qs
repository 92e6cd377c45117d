// file.loadfile (substituted, or raw with noparse; a missing file is created empty) and
// \\rawfile: fill a text variable with a file.
// file: data.txt: line $TEST.NAME\nsecond
// host: title Demo
onstart
%S1% = file.loadfile data.txt
message %S1%
%S4% = file.loadfile new.txt
message [%S4%]
%S5% = \\file:missing.txt
end onstart
// expect-file: new.txt: 
// expect: message |  | line Demo\nsecond\n
// expect: message |  | []
// expect: message | QuizScript Error | QuizScript Error\n\nLine 10 of SCR_: The file "missing.txt" cannot be read.\n\n%S5% = \\\\file:missing.txt
