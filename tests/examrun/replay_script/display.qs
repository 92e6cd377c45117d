' The option panels of this test are shuffled through the display slots.
onstart
session.setmultioptionshufflemode on
end onstart
