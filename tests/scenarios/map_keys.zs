# Zoom, pan, stored views, map borders, grid squares, range rings and the
# corner help, driven by the keys over the bundled maps.
clock 06-15-2024 12:00:00
start
wait 1
expect row 1 " Rng  64 Miles  "
expect row 2 " Lat  38 30   N"
screen start.txt
# Zoom in and out around the cursor.
key PgDn
wait 0.2
expect row 1 " Rng  32 Miles  "
key ctrl-PgDn
wait 0.2
expect row 1 " Rng   4 Miles  "
key ctrl-PgUp
wait 0.2
expect row 1 " Rng  32 Miles  "
# Pan: the circle moves at once, the read-out once the keys stop.
key Right
key Right
key Right
key Up
wait 0.5
expect row 3 " Lon 076 12.12W"
key Home
wait 0.2
expect row 1 " Rng  32 Miles  "
screen panned.txt
# Stored views: End (the start-up view), keypad 1 (the map list's view).
key PgUp
key PgUp
wait 0.2
expect row 1 " Rng 128 Miles  "
key End
wait 0.2
expect row 1 " Rng  64 Miles  "
key 1
wait 0.2
expect row 1 " Rng  64 Miles  "
# The borders of the listed maps, smaller and larger ones, then off again.
key alt-M
wait 0.2
expect row 24 " Showing BORDERS of all MAPS in  MAPLIST.MAP file with ranges greater than 32"
screen borders.txt
shot borders.png
key F3
wait 0.2
expect row 24 " Showing BORDERS of all MAPS in  MAPLIST.MAP file with ranges greater than 16"
key F4
wait 0.2
expect row 24 " Showing BORDERS of all MAPS in  MAPLIST.MAP file with ranges greater than 32"
key Space
wait 0.2
expect row 25 "               |<-- 64 Statute Mi -->  |"
# Grid squares with the cursor's locator, range rings with bearing and distance.
key G
wait 0.2
expect row 4 " Grid-SQ FM18vm"
shot grid.png
key Space
key Up
key Up
key Up
key Up
wait 0.5
key ctrl-R
wait 0.2
expect row 4 " B/R 000 "
screen rings.txt
shot rings.png
# The corner help scrolls by three lines with the arrows.
key F1
wait 0.2
expect row 1 "ON  SCREEN  HELP"
key Down
wait 0.2
expect row 1 " A All Beacons  "
key Up
key Up
wait 0.2
expect row 1 "shftF5 ScrnSavr "
# The map under this one.
key Space
key alt-U
wait 0.2
expect row 2 " Lat  38 30   N"
screen under.txt
