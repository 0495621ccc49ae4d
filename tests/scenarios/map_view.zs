# The map drawn from hand-made maps at several ranges and latitudes: the
# map chosen for each view, its lines by pixel, labels, read-out, scale line.
clock 06-15-2024 12:00:00
station N0CALL
view 38.5 76.25 64
expect row 1 " Rng  64 Miles  "
expect row 2 " Lat  38 30   N"
expect row 3 " Lon 076 15   W"
expect row 25 "               |<-- 64 Statute Mi -->  |"
expect screen "Track Memory is 0 % full."
expect screen "Bay, Upper"
screen coast64.txt
shot coast64.png
# Zoomed in: the close-up map, with its own labels.
view 38.75 76.5 16
expect screen "Harbour"
screen bay16.txt
# Beyond the close-up map's resolution (320 / 400 units per degree) only labels remain.
view 38.75 76.5 0.5
expect screen "|<-- .5 Statute Mi -->"
screen bay05.txt
# The whole world at 8192 miles, far from the small maps.
view 0 0 8192
expect screen "Americas"
expect row 1 " Rng8192 Miles  "
screen world.txt
shot world.png
# Southern latitudes.
view -25 -135 4096
expect row 2 " Lat  25 00.00S"
expect row 3 " Lon 135 00.00E"
screen south.txt
