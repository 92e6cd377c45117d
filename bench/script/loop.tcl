# The benchmark loop in Tcl: a numeric assignment, a string with a substituted name, an if.
# Prints the best time per pass in nanoseconds.   tclsh loop.tcl PASSES RUNS
set passes [lindex $argv 0]
set runs [lindex $argv 1]
proc run {n} {
  set v2 0
  set v3 0
  set name "Demo Test"
  for {set i 1} {$i <= $n} {incr i} {
    set v2 [expr {$v2 + 3}]
    set s1 "item $i of $name"
    if {$v2 > 50} {
      set v3 [expr {$v3 + 1}]
    }
  }
  return $v3
}
set best 1e300
for {set r 0} {$r < $runs} {incr r} {
  set t [lindex [time {run $passes}] 0]
  if {$t < $best} { set best $t }
}
puts [format %.1f [expr {$best * 1000.0 / $passes}]]
