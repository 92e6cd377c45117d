// Includes are found in any case and anywhere in a line (also in a comment, whose text then
// stays in front of the first included line); included files may include others.
// file: common.txt: message from include\nmessage second include line
// file: nested.txt: message nested start\n\hINCLUDE common.txt\nmessage nested end
// file: hidden.txt: message hidden\nmessage shown
onstart
#include common.txt
message after
#Include nested.txt
' note #INCLUDE hidden.txt
end onstart
// expect: message |  | from include
// expect: message |  | second include line
// expect: message |  | after
// expect: message |  | nested start
// expect: message |  | from include
// expect: message |  | second include line
// expect: message |  | nested end
// expect: message |  | shown
