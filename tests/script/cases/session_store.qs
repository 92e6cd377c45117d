// The session store: set, read, test, count, names by position, serialize, remove (the last entry
// moves into the gap), clear, populate from a file; names compare exactly.
// file: seed.xml: <city>Paris</city><zip>75001</zip>
onstart
$_session.setvalue(a = 1)
$_session.setvalue(b = 2)
$_session.setvalue(c = 3)
message $_session.serialize
message $_session(a)/$_session.getvalue(b)/$_session.isset(a)/$_session.isset(A)/$_session.getcount/$_session.getvarname(1)
$_session.remove(a)
message $_session.serialize
if $_session(b) = ^2*
message pattern ok
end if
$_session.clear
message [$_session.getcount]
$_session.populate(seed.xml)
message $_session(city) $_session(zip)
end onstart
// expect: message |  | <a>1</a>\n<b>2</b>\n<c>3</c>\n
// expect: message |  | 1/2/TRUE/FALSE/3/b
// expect: message |  | <c>3</c>\n<b>2</b>\n
// expect: message |  | pattern ok
// expect: message |  | [0]
// expect: message |  | Paris 75001
