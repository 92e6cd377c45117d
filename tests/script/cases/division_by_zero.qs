// Division by zero is reported with its line and leaves the variable as it was; the block goes on.
onstart
%V1% = 5
%V1% = %V1% / 0
message %V1%
%V2% = 1 \ 0.4
message end
end onstart
// expect: message | QuizScript Error | QuizScript Error\n\nLine 4 of SCR_: Division by zero.\n\n%V1% = %V1% / 0
// expect: message |  | 5
// expect: message | QuizScript Error | QuizScript Error\n\nLine 6 of SCR_: Division by zero.\n\n%V2% = 1 \\ 0.4
// expect: message |  | end
