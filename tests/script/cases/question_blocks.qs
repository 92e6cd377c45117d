// Question blocks read their if groups from the question script; a sub they call runs from the
// runtime script; "defaultresponse off" of oncorrect is reported to the caller; a block that does
// not navigate ignores "click back".
// question-line: oncorrect
// question-line: if 1 = 1
// question-line: message in question if
// question-line: end if
// question-line: call helper
// question-line: click back
// question-line: defaultresponse off
// question-line: end oncorrect
// question-block: oncorrect
// question-block: onincorrect
sub helper
if 2 = 2
message helper if
end if
end helper
// expect: message |  | in question if
// expect: message |  | helper if
// expect: defaultresponse | off
