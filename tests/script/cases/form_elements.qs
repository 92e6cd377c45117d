// setformelement( works only while the page-complete block runs.
// run: onshowhtmldocument
// run: onstart
onshowhtmldocument
setformelement(city = Paris)
end onshowhtmldocument
onstart
setformelement(city = Rome)
end onstart
// expect: form | city | Paris
