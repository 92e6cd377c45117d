// click presses the named control; next and back only set the pending navigation, which a
// runtime block does not act on; unknown targets do nothing.
// run: onshowquestion
onshowquestion
click next
click Print
command.click hint
click optionB
click optionj
click bogus
command.showmessage shown by command
end onshowquestion
// expect: click | print
// expect: click | hint
// expect: click | optionb
// expect: message |  | shown by command
