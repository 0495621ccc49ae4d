# On a first run nothing is hooked: Ins places the own station at the map
# cursor, its report is due at the next tick, and the first-run flag ends
# with the control panel drawn.
# It checks the older transmit formats (and the RELAY path of a new station),
# and the older first run, whose Ins asks the questions an object is asked.
set modern-tx 0
clock 06-15-2024 12:00:00
start
set modern 0
set firstrun -1
wait 1
view 39.2 76.7 32
key Ins
key "Q"
type "\r"
type "\r"
type "Home\r"
type "\r"
type "Y\r"
expect tables "firstRun 0"
screen placed.txt
wait 6
sent sent.txt
tables tables.txt
