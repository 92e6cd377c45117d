// The same the other way round: onprintquestion's "defaultresponse off" does not keep the main
// window's layout (bg_resize, not in this script) from running.
// run: onprintquestion
// window: bg resize
// flags
onprintquestion
defaultresponse off
end onprintquestion
// expect: flags | help=0 | explanation=0 | response=0 | feedback=0 | answers=0 | navigated=0 | 3d=0 | background=0 | caption= | button= | report= | correct=Correct | incorrect=Incorrect | instructions=Instructions
