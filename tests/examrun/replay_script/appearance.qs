' The initialize keys restyle the windows; the end button asks nothing once confirmexit is off.
initialize
app.confirmexit off
app.titlebar.backcolor 000,090,060
test.titlebar.caption %S1% for the appearance keys
test.reviewbuttoncaption Look again
msgbox.titlebar.caption Notes of %S1%
msgbox.backcolor 255,250,220
msgbox.textcolor 120,000,000
end initialize
onstart
%S1% = Styled sitting
test.move 20, 10, 820, 600
explanation.move 40, 30, 500, 260
end onstart
test_load
message test_load ran
end test_load
