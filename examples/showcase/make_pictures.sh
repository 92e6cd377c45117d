#!/bin/sh
# Draws the showcase's hot-spot and drag-and-drop pictures with ImageMagick:
#   sh make_pictures.sh   (in examples/showcase)
set -e
# The harbour map: sea, a green island with a town and a red-and-white lighthouse on its cape.
convert -size 360x240 xc:'#4f8fc9' \
  -fill '#7cb35a' -stroke '#4d7a35' -strokewidth 2 \
  -draw 'polygon 20,230 40,120 110,80 190,70 250,55 300,70 290,110 230,130 200,190 150,230' \
  -fill '#c9b27c' -stroke '#8a7450' -draw 'rectangle 95,150 135,180' -draw 'rectangle 140,160 170,185' \
  -fill '#b03a2e' -stroke '#5c1d17' -draw 'rectangle 262,40 276,80' \
  -fill white -stroke '#5c1d17' -draw 'rectangle 262,52 276,58' -draw 'rectangle 262,66 276,72' \
  -fill '#ffe066' -stroke '#5c1d17' -draw 'rectangle 260,32 278,40' \
  -stroke none -fill '#1d3557' -pointsize 13 -draw "text 18,22 'Harbour map'" \
  -fill '#20401a' -pointsize 11 -draw "text 100,145 'Town'" \
  map.png
# The sorting board: three outlined places on a light board.
convert -size 360x240 xc:'#f4efe1' \
  -fill none -strokewidth 3 \
  -stroke '#c0392b' -draw 'rectangle 60,150 100,190' \
  -stroke '#2e6fd8' -draw 'rectangle 160,150 200,190' \
  -stroke '#2e9e4f' -draw 'rectangle 260,150 300,190' \
  -stroke none -fill '#555555' -pointsize 12 \
  -draw "text 56,210 'red'" -draw "text 156,210 'blue'" -draw "text 254,210 'green'" \
  -draw "text 20,22 'Put each square on its place'" \
  board.png
for piece in red:'#c0392b' blue:'#2e6fd8' green:'#2e9e4f'; do
  convert -size 40x40 xc:"${piece#*:}" -fill none -stroke '#222222' -strokewidth 2 -draw 'rectangle 1,1 38,38' \
    "square_${piece%%:*}.png"
done
