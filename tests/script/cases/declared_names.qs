// dim maps $names to %S10%.. and #names to %V10%..; defvar sets the limit; an earlier name that
// begins a later one hides it.
onstart
dim $name
dim #n
$name = Ann
#n = 4 + 1
message $name has #n
dim $other
$other = x
message $other $name
dim $a
dim $ab
$a = A
message $ab
defvar 3
%V4% = 9
message %V4% [#n]
defvar 20
message %V4% #n
end onstart
// expect: message |  | Ann has 5
// expect: message |  | x Ann
// expect: message |  | Ab
// expect: message |  | %V4% [%V10%]
// expect: message |  | 0 5
