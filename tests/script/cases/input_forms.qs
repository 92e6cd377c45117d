// Input forms at the very beginning of a text ask the student; elsewhere they stay.
// input: Bob
// input: 7
// answer: yes
onstart
%S1% = %INPUT% Your name?
message Hello %S1%
%V1% = INPUT.VALUE How many?
message %V1%
%S2% = $YES.NO Continue?
message %S2%
%S3% = Hello %INPUT%
message %S3%
end onstart
// expect: input | String |  | Your name?\n | Bob
// expect: message |  | Hello Bob
// expect: input | Integer |  | How many?\n | 7
// expect: message |  | 7
// expect: yesno |  | Continue?\n | yes
// expect: message |  | YES
// expect: message |  | Hello %INPUT%
