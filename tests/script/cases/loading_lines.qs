// Comment and one-character lines are dropped, " :: " separates statements (with its blanks
// only), " _" at a line end joins the next line, TABs vanish everywhere (also
// between a keyword and its text).
onstart
' a comment line
x
message A :: message B
message A::message B
message one _
two
message a	b
	message 	tabbed
message	glued
end onstart
// expect: message |  | A
// expect: message |  | B
// expect: message |  | A::message B
// expect: message |  | onetwo
// expect: message |  | ab
// expect: message |  | tabbed
// expect: message |  | lued
