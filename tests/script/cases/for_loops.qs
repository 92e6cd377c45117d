// for/next becomes a sub that calls itself; "next" matches without regard to case; a loop whose
// end is below its start runs once; loops nest and use declared names.
onstart
for %V1% = 1 to 3
message pass %V1%
next %V1%
for %V2% = 5 to 1
message once %V2%
NEXT %v2%
dim #i
dim #j
for #i = 1 to 2
for #j = 1 to 2
message #i-#j
next #j
next #i
message done #i
end onstart
// expect: message |  | pass 1
// expect: message |  | pass 2
// expect: message |  | pass 3
// expect: message |  | once 5
// expect: message |  | 1-1
// expect: message |  | 1-2
// expect: message |  | 2-1
// expect: message |  | 2-2
// expect: message |  | done 3
