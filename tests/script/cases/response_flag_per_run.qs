// "defaultresponse off" holds for the run of its own block: a later run of onprintquestion or of a
// window's resize block starts cleared, also when the script has no such block (a bg_resize that
// keeps its own layout must not stop the print button, nor an onprintquestion the layout).
// window: bg resize
// run: onprintquestion
// flags
bg_resize
defaultresponse off
end bg_resize
// expect: flags | help=0 | explanation=0 | response=0 | feedback=0 | answers=0 | navigated=0 | 3d=0 | background=0 | caption= | button= | report= | correct=Correct | incorrect=Incorrect | instructions=Instructions
