// A false group is skipped as a whole, nested groups included; true groups nest; an end line
// inside an if group does not end the block; an if without an operator is reported and skipped.
onstart
if 1 = 2
if 1 = 1
message inner-wrong
end if
message outer-wrong
end if
if 1 = 1
if 2 = 2
message both
end onstart
end if
message outer
end if
if abc
message no-operator-wrong
end if
message after
end onstart
// expect: message |  | both
// expect: message |  | outer
// expect: message | QuizScript Error | QuizScript Error\n\nLine 17 of SCR_: The if has no comparison operator (=, >=, <=, !, >, <, <>, !=, ==); its lines are skipped.\n\nif abc
// expect: message |  | after
