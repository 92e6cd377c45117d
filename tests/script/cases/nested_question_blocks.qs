// A question block whose click presses a button that runs another block of the question script
// (onbuttonpress pressing Show Answers runs onshowanswers; a redraw reads ondisplay): the outer
// block's statement finishes with its own closing work and the block goes on with its own lines,
// also when the inner run showed another question whose script has other lines.
// host: echo
// question-line: onbuttonpress
// question-line: message before
// question-line: click show
// question-line: message after %S1%
// question-line: if 1 = 1
// question-line: click hint
// question-line: end if
// question-line: message last of the outer block
// question-line: end onbuttonpress
// click-runs: show onshowanswers
// click-runs: hint ondisplay
// click-shows-line: onshowanswers
// click-shows-line: %S1% = inner
// click-shows-line: message inner line 3 of the other question
// click-shows-line: message inner line 4 of the other question
// click-shows-line: end onshowanswers
// click-shows-line: ondisplay
// click-shows-line: showoption a,b
// click-shows-line: end ondisplay
// question-block: onbuttonpress nav
// expect: message |  | before
// expect: after | message before
// expect: click | show
// expect: after | %S1% = inner
// expect: message |  | inner line 3 of the other question
// expect: after | message inner line 3 of the other question
// expect: message |  | inner line 4 of the other question
// expect: after | message inner line 4 of the other question
// expect: after | end onshowanswers
// expect: after | click show
// expect: message |  | after inner
// expect: after | message after %S1%
// expect: after | if 1 = 1
// expect: click | hint
// expect: scan | showoption a,b
// expect: after | click hint
// expect: message |  | last of the outer block
// expect: after | message last of the outer block
// expect: after | end onbuttonpress
