// Inserted values are scanned again from their second character; "recursive" substitutes
// variables' values first; "none" leaves every text as it is; a value that names itself stops.
// preset
Set %S1%x$DATE
Set %S2%$DATE
Set %S3%x%S3%
onstart
message Today: %S1%
message Today: %S2%
parsevar recursive
message Today: %S2%
parsevar none
message $DATE %S1%
parsevar normal
%S4% = $DATE
message %S4%
end onstart
// expect: message |  | Today: x3/15/2024
// expect: message |  | Today: $DATE
// expect: message |  | Today: 3/15/2024
// expect: message |  | $DATE %S1%
// expect: message |  | 3/15/2024
