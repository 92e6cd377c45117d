' $MSGBOX.TEXT reads the last information box, whoever showed it.
onselectquestion
message the last box said [$MSGBOX.TEXT]
end onselectquestion
