' QuizScript showcase
' A test's own script: event blocks that run at named points of the sitting.
' This is the start of a showcase that later versions will grow.

onstart
message Welcome to the QuizScript showcase! This message comes from the test's own script, run as the sitting starts.
end onstart
