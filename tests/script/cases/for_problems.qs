// A short for line and a for without its next are reported and left as they are (the body then
// runs once as plain lines).
onstart
for %V1% = 1 to
message short
for %V2% = 1 to 3
message no next
end onstart
// expect: load | 4 | A for line needs the form "for variable = start to end".
// expect: load | 6 | The for loop has no "next %V2%" line.
// expect: message |  | short
// expect: message |  | no next
