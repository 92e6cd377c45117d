// A navigating question block stops at "click next" and the main window moves on.
// question-line: onbuttonpress
// question-line: message A
// question-line: click next
// question-line: message B
// question-line: end onbuttonpress
// question-block: onbuttonpress nav
// flags
// expect: message |  | A
// expect: navigate | next
// expect: flags | help=0 | explanation=0 | response=0 | feedback=0 | answers=0 | navigated=1 | 3d=0 | background=0 | caption= | button= | report= | correct=Correct | incorrect=Incorrect | instructions=Instructions
