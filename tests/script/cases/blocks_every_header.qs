// Every block of a name runs, in file order; headers and end lines match in any case; a script
// without the block runs nothing.
// run: onstart
// run: onnothing
Onstart
message first
end onstart
ONSTART
message second
END ONSTART
// expect: message |  | first
// expect: message |  | second
