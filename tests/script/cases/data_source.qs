// The data source: a flat tag document with a record number (0 reads as 1).
// file: people.xml: <name>Ann</name><age>30</age>\n<name>Bob</name><age>41</age>
onstart
$_var.setdatasource(people.xml)
message $_var(name) $_var.getrecordnumber
$_var.setrecordnumber(2)
message $_var(name) $_var.getvalue(age) $_var.match(name = Bob) $_var.getrecordcount(name)
$_var.setvalue(age = 42)
message $_var(age)
end onstart
// expect: message |  | Ann 0
// expect: message |  | Bob 41 2 2
// expect: message |  | 42
// expect-file: people.xml: <name>Ann</name><age>30</age>\n<name>Bob</name><age>42</age>\n
