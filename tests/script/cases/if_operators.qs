// Every comparison operator; "=" is exact (case counts) or a pattern after "^"; numbers compare
// by their leading numeric value.
onstart
%S1% = Apple
if %S1% = Apple
message eq
end if
if %S1% = apple
message wrong-case
end if
if 10 > 9
message gt
end if
if 10 >= 10
message ge
end if
if 9 <= 8
message le-wrong
end if
if 3 < 4
message lt
end if
if %S1% <> Pear
message ne
end if
if %S1% != Apple
message ne-wrong
end if
if %S1% ! Pear
message bang
end if
if %S1% == Apple
message eqeq
end if
if %S1% = ^A*
message pattern
end if
if %S1% = ^[!A]*
message pattern-wrong
end if
if %S1% ! ^##
message not-digits
end if
if abc = ABC
message abc-wrong
end if
if 12abc > 9
message leading-number
end if
if a = b = a
message second-part-ignored-wrong
end if
end onstart
// expect: message |  | eq
// expect: message |  | gt
// expect: message |  | ge
// expect: message |  | lt
// expect: message |  | ne
// expect: message |  | bang
// expect: message |  | eqeq
// expect: message |  | pattern
// expect: message |  | not-digits
// expect: message |  | leading-number
