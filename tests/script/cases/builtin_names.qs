// Built-in names in any case, number texts, percentages, the date and time, [BR] [TAB] [SPC],
// "Error 448" (exact case only), limits of numbered variables.
// host: score 875
// host: total 1000
// host: passing 700
// host: student Ann
// host: title Demo Test
// host: count 10
// host: progress 4 3
onstart
message $SCORE $score.percent $score.required $score.system $TOTALQ $student $TEST.NAME
message SESSION.SCORE session.studentname SESSION.QUESTIONCOUNT session.testname SESSION.SCOREREQUIRED
message $score.percent.progressive $score.round.one $score.decimal
message $DATE $TIME SESSION.DATE SESSION.TIMESTAMP
message a[BR]b[TAB]c[spc]d
message Error 448 error 448
message $SCREEN.WIDTH x $SCREEN.HEIGHT
message %V10% %V1%0 %v1%
message $nothing.here $score.unknown $Q.unknown
end onstart
// expect: message |  | 875 88 700 1000 10 Ann Demo Test
// expect: message |  | 875 Ann 10 Demo Test 700
// expect: message |  | 75 875 875
// expect: message |  | 3/15/2024 2:05:09 PM 3/15/2024 2:05:09 PM
// expect: message |  | a\nb\tc d
// expect: message |  |  error 448
// expect: message |  | 1024 x 768
// expect: message |  | %V10% 00 %v1%
// expect: message |  | $nothing.here $score.unknown $Q.unknown
