' Each block says where it runs, so the transcript shows the moments in order.
onstart
%V1% = 40
%V1% = %V1% + 2
message onstart ran for $TEST.NAME with %V1%
end onstart
test_load
message test_load ran with $TOTALQ questions
end test_load
onshowquestion
message showing question $Q.NUMBER of $TOTALQ
end onshowquestion
onselectquestion
message selecting after question $Q.LAST.NUMBER
end onselectquestion
onend
message onend ran with $score.percent percent
end onend
