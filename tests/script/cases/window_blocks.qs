// Window blocks: key + "_load", "_resize", "_eventtimer" ("timer" names the event timer); a
// resize block's "defaultresponse off" sets the default-response flag.
// window: Test load
// window: explanation timer
// window: bg resize
// window: bg unknown
// flags
test_load
message loaded
end test_load
explanation_eventtimer
message tick
end explanation_eventtimer
bg_resize
defaultresponse off
end bg_resize
// expect: message |  | loaded
// expect: message |  | tick
// expect: flags | help=0 | explanation=0 | response=1 | feedback=0 | answers=0 | navigated=0 | 3d=0 | background=0 | caption= | button= | report= | correct=Correct | incorrect=Incorrect | instructions=Instructions
