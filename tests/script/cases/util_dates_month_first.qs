// The $_util family reads the parts of a date or time text: the platform's own $DATE and $TIME
// (month first here), ISO dates, times with AM/PM; a text that is no date or time is left alone.
// host: date 3/15/2024 mdy
onstart
message $_util.getmonth($DATE) $_util.getday($DATE) $_util.getyear($DATE)
message $_util.gethour($TIME) $_util.getminute($TIME) $_util.getsecond($TIME)
message $_util.getyear(2023-11-05) $_util.getmonth(2023-11-05) $_util.getday(2023-11-05 08:30)
message $_util.gethour(12:10 AM) $_util.gethour(12:10 PM) $_util.getmonth(1/2/99) $_util.getyear(1/2/99)
message [$_util.getday(someday)] [$_util.getmonth(13/13/2024)]
end onstart
// expect: message |  | 3 15 2024
// expect: message |  | 14 5 9
// expect: message |  | 2023 11 5
// expect: message |  | 0 12 1 1999
// expect: message |  | [$_util.getday(someday)] [$_util.getmonth(13/13/2024)]
