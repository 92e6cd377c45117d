' The file commands work in the test folder; a failing one shows its message and the block goes on.
onstart
file.makefile log.txt
file.appendfile log.txt, started $TEST.NAME
vsave saved text, saved.txt
%S1% = \\file:log.txt
%S2% = \\file:saved.txt
message read back [%S1%] [%S2%]
file.copyfile missing.txt, copy.txt
message after the file error
file.deletefile log.txt
file.deletefile saved.txt
%S3% = \\file:log.txt
message log gone [%S3%]
pause 1
message after the pause
end onstart
