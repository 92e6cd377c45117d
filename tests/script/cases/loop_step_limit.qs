// The statement limit counts every line a loop pass runs (the increment, the if and the call as
// well as the body), so a long loop is abandoned at the same statement however it is run.
// steps: 20
onstart
for %V1% = 1 to 100
message pass %V1%
next %V1%
message never
end onstart
// expect: message |  | pass 1
// expect: message |  | pass 2
// expect: message |  | pass 3
// expect: message |  | pass 4
// expect: message |  | pass 5
// expect: message | QuizScript Error | QuizScript Error\n\nLine 7 of SCR_: The script ran more than 20 statements; the block is abandoned.\n\n%V1% = %V1% + 1
