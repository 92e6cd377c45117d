// On a day-first system $DATE is day/month/year, and the $_util family reads it so; a date that
// can only be read the other way round (month 15 does not exist) is read that way.
// host: date 15/03/2024 dmy
onstart
message $_util.getmonth($DATE) $_util.getday($DATE) $_util.getyear($DATE)
message $_util.getmonth(02.01.2024) $_util.getday(02.01.2024)
message $_util.getmonth(3/15/2024) $_util.getday(3/15/2024)
message $_util.getmonth(2024-01-02)
end onstart
// expect: message |  | 3 15 2024
// expect: message |  | 1 2
// expect: message |  | 3 15
// expect: message |  | 1
