// A missing include and an include of itself are reported with their line; the rest loads.
// file: self.txt: message self once\n\hinclude self.txt
onstart
#include missing.txt
message kept
#include self.txt
end onstart
// expect: load | 4 | The include file "missing.txt" cannot be read.
// expect: load | 7 | The include file "self.txt" includes itself.
// expect: message |  | kept
// expect: message |  | self once
