// Special lines count at the top level of their own block only.
// run: onshowexplanation
// run: onshowhelp
// run: onstart
// run: onshowreport
// run: onshowexhibit
// host: student Ann
// flags
onshowexplanation
caption My Title
if 1 = 1
defaultresponse off
end if
end onshowexplanation
onshowhelp
defaulthelp off
end onshowhelp
onstart
correct.caption Well done $STUDENT
interface.style 3d
defaulthelp off
end onstart
onshowreport
reporttext Score $SCORE
end onshowreport
onshowexhibit
buttoncaption Close it
end onshowexhibit
// expect: flags | help=1 | explanation=0 | response=0 | feedback=0 | answers=0 | navigated=0 | 3d=1 | background=0 | caption=My Title | button=Close it | report= Score 0 | correct=Well done Ann | incorrect=Incorrect | instructions=Instructions
