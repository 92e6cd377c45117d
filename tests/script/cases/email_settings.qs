// E-mail settings from statements, read back by their names.
onstart
email.setsmtp  mail.example.com  
%mailto% = a@b.c
email.setmailfrom me@b.c
message %SMTP%|email.getmailto|%MAILFROM%
end onstart
// expect: message |  | mail.example.com|a@b.c|me@b.c
