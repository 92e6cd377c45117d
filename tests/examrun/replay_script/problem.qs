' A loading problem and a problem while running: both are shown and the sitting goes on.
onstart
for %V2% = 1 to 3
message after the loading problem
%V1% = 5 / 0
message after the division
end onstart
