' Script of the general practice test: it greets the student and sets the feedback captions.
onstart
correct.caption Well done
incorrect.caption Not quite
message Welcome! Sixteen questions are waiting for you. Press Help at any time for instructions.
end onstart
