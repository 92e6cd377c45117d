' QuizScript showcase
' The test's own script: it restyles every window, greets the student by name, words the score
' report and writes a results file. It fills in the student's name on the web form of question 10
' and hears when the form is sent. The questions' own scripts shape how they are shown.

initialize
app.font DejaVu Sans
app.textsize 10
app.textcolor 020,020,070
app.backcolor 250,248,240
app.titlebar.font DejaVu Sans
app.titlebar.textsize 11
app.titlebar.textcolor 255,230,120
app.titlebar.backcolor 096,000,096
test.titlebar.caption QuizScript Showcase
test.bordercolor 096,000,096
test.questiontextsize 11
test.showobjective on
test.resizable on
test.reviewbuttoncaption &Marked
test.showanswersbuttoncaption &Reveal
test.explanationbuttoncaption &Why?
msgbox.titlebar.caption QuizScript Showcase
correct.titlebar.caption Well done
correct.backcolor 230,250,230
incorrect.titlebar.caption Not quite
incorrect.backcolor 255,236,236
explanation.titlebar.caption Why this is so
instructions.titlebar.caption How this test works
reviewq.titlebar.caption Questions you marked
reviewq.list.textcolor 096,000,096
scorereport.titlebar.caption Your showcase result
scorereport.summary.caption What the script says about your sitting
end initialize

onstart
explanation.move 80, 80, 520, 260
%S1% = INPUT.STRING What is your name?
message Welcome to the QuizScript showcase, %S1%! This message comes from the test's own script, run as the sitting starts.
end onstart

onshowhtmldocument
setformelement(student = %S1%)
end onshowhtmldocument

onsubmitform
message %S1%, the form sent $_form(block).
end onsubmitform

onshowreport
reporttext %S1%, your score is $SCORE and the passing score is $PASSINGSCORE. This text comes from the test's own script, which also writes your category scores to showcase_results.txt.
end onshowreport

onend
vsave $Q.CATSCORE.FLAT, showcase_results.txt
file.appendfile showcase_results.txt, %S1% finished the showcase with a score of $SCORE
' Mailing the results file: write your mail server after email.setsmtp (a host name, or host:port
' when it does not listen on port 25) and the teacher's address after email.setmailto. While no
' server is named, nothing is mailed.
email.setsmtp
email.setmailto teacher@example.org
email.setmailfrom showcase@example.org
if [%SMTP%] <> []
email.mailfile showcase_results.txt
end if
end onend
