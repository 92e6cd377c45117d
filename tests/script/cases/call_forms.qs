// RANDOM( replaces itself and the character after ")"; GETPROPERTY( goes to the property reader;
// call forms without ")" stay.
// host: property GETPROPERTY(test.lblScore.Caption)=Score: 5
onstart
message RANDOM(1) side
message [GETPROPERTY(test.lblScore.Caption)]
message RANDOM(1
message $_session(a
message $SCORE.GETBYCATEGORY(Net %V1%) SESSION.SCOREBYCATEGORY(Web)
end onstart
// expect: message |  | 1 side
// expect: property | GETPROPERTY(test.lblScore.Caption)
// expect: message |  | [Score: 5 ]
// expect: message |  | RANDOM(1
// expect: message |  | $_session(a
// expect: message |  | [points of Net %V1%] [points of Web]
