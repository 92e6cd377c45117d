// goto and call run every sub of the name (bare head or "sub" head) and come back.
onstart
goto here
message back
call TWICE
call nosuch
message end
end onstart
here
message in here
end here
sub here
message second here
end here
sub twice
message t
end twice
// expect: message |  | in here
// expect: message |  | second here
// expect: message |  | back
// expect: message |  | t
// expect: message |  | end
