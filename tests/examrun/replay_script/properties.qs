' The main window's controls changed and read back by name, and its event timer switched on from
' the load block: it ticks twice for each second of the replay clock and switches itself off.
test_load
setproperty test.cmdNext.Caption Go on
%S1% = GETPROPERTY(test.cmdNext.Caption)
message next button says [%S1%]
setproperty test.opt[2].Caption B
message option 2 says [GETPROPERTY(_test.opt[2].Caption)]
setproperty test.cmdNowhere.Caption x
message after the failure
message unknown property reads GETPROPERTY(test.cmdNext.Colour)
domethod test.cmdNext.SetFocus
setproperty test.EventTimer.Interval 500
end test_load
test_eventtimer
%V1% = %V1% + 1
message timer tick %V1%
if %V1% = 3
setproperty test.EventTimer.Enabled False
end if
end test_eventtimer
