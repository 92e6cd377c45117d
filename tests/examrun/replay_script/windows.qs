' The window commands: a text document, a picture at its own and at half size, a splash picture,
' a printed file, and a mail command whose recipient is not an address. Every question is
' reviewable, and the script answers A once the main window has loaded.
onstart
%S1% = Window Commands
display windows_notes.txt
message document text [$EXPLANATION.TEXT]
display windows_map.png
command.showimage windows_map.png, 50%
splashimage 01 windows_map.png
print windows_notes.txt
command.printfile windows_notes.txt, noparse
email.setsmtp mail.example.org
email.setmailto teacher
email.setmailfrom me@example.org
mailtext windows_notes.txt
message after the mail check
display missing.txt
message after the missing document
session.setreviewmode full
end onstart

test_load
choose a
end test_load
