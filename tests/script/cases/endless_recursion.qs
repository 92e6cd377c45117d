// A sub that calls itself without end is stopped at 10,000 levels and reported once; the block
// goes on after its call.
onstart
call deep
message after
end onstart
sub deep
call deep
message never
end deep
// expect: message | QuizScript Error | QuizScript Error\n\nLine 8 of SCR_: Endless recursion: "deep" was called 10000 levels deep; the calls are abandoned.\n\ncall deep
// expect: message |  | after
