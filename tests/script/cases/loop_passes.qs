// Each pass of a loop runs the lines its "next" became as statements: the closing work follows
// the increment and the if of every pass, and after the last pass the sub's end and then the call
// that started the passes. A declaration inside the body changes how the loop's lines read: the
// first pass runs "#k" unknown, later ones as %V10%, and a second "dim #k" reads "dim %V10%".
// host: echo
onstart
for %V1% = 1 to 3
message pass %V1%
next %V1%
for #k = 1 to 2
dim #k
message k #k
next #k
end onstart
// expect: after | %V1% = 1
// expect: after | QZS_7_6_SUB
// expect: message |  | pass 1
// expect: after | message pass %V1%
// expect: after | %V1% = %V1% + 1
// expect: after | If %V1% <= 3
// expect: message |  | pass 2
// expect: after | message pass %V1%
// expect: after | %V1% = %V1% + 1
// expect: after | If %V1% <= 3
// expect: message |  | pass 3
// expect: after | message pass %V1%
// expect: after | %V1% = %V1% + 1
// expect: after | If %V1% <= 3
// expect: after | End QZS_7_6_SUB
// expect: after | Call QZS_7_6_SUB
// expect: after | End QZS_7_6_SUB
// expect: after | #k = 1
// expect: after | QZS_7_9_SUB
// expect: after | dim #k
// expect: message |  | k 0
// expect: after | message k %V10%
// expect: after | %V10% = %V10% + 1
// expect: after | If %V10% <= 2
// expect: after | dim %V10%
// expect: message |  | k 1
// expect: after | message k %V10%
// expect: after | %V10% = %V10% + 1
// expect: after | If %V10% <= 2
// expect: after | dim %V10%
// expect: message |  | k 2
// expect: after | message k %V10%
// expect: after | %V10% = %V10% + 1
// expect: after | If %V10% <= 2
// expect: after | End QZS_7_9_SUB
// expect: after | Call QZS_7_9_SUB
// expect: after | End QZS_7_9_SUB
// expect: after | end onstart
