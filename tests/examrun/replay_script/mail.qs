' Mails the sitting's results to the server named below (the test runner puts in its address).
onend
email.setsmtp @SMTP@
email.setmailto teacher@example.org
email.setmailfrom ada@example.org
mailtext mail_note.txt
vsave $Q.CATSCORE.XML, score.xml
email.mailfile score.xml
message mail sent from %MAILFROM% through %SMTP%
end onend
