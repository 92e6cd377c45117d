// Commands reach the host in the dispatch order; ".move" anywhere swallows a line.
onstart
setproperty test.cmdNext.Caption Go on
file.copyfile a.txt, b.txt
display intro.txt
play ding.wav
jumpto.q.number 3
jumpto.q.qid 42
refresh
end
splashimage 05 logo.bmp
print notes.txt
save a.txt, b.txt
vsave hello, b.txt
mailfile report.txt
email.mailtext body.txt
endapp
session.setreviewmode full
shell notes.txt
test.q.font.size 12
%S1% = box.move
test.move 1, 2, 3, 4
command notepad.exe
runwait prog.exe
pause 1
domethod test.cmdNext.SetFocus
command.delay 1
message after [%S1%]
end onstart
// expect: command | setproperty | setproperty test.cmdNext.Caption Go on
// expect: command | file | file.copyfile a.txt, b.txt
// expect: command | display | display intro.txt
// expect: command | play | play ding.wav
// expect: command | jumpto.q.number | jumpto.q.number 3
// expect: command | jumpto.q.qid | jumpto.q.qid 42
// expect: command | refresh | refresh
// expect: command | end | end
// expect: command | splashimage | splashimage 05 logo.bmp
// expect: command | print | print notes.txt
// expect: command | save | save a.txt, b.txt
// expect: command | vsave | vsave hello, b.txt
// expect: command | mailfile | mailfile report.txt
// expect: command | mailtext | email.mailtext body.txt
// expect: command | endapp | endapp
// expect: command | session | session.setreviewmode full
// expect: command | shell | shell notes.txt
// expect: command | test.q | test.q.font.size 12
// expect: command | move | %S1% = box.move
// expect: command | move | test.move 1, 2, 3, 4
// expect: command | command | command notepad.exe
// expect: command | runwait | runwait prog.exe
// expect: command | pause | pause 1
// expect: command | domethod | domethod test.cmdNext.SetFocus
// expect: command | command. | command.delay 1
// expect: message |  | after []
