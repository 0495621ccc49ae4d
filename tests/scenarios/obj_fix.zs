# ctrl-F fixes the own position at a typed latitude and longitude: the own
# row moves, its report is due at once and nothing is hooked. A latitude of
# the wrong length is asked again; a position with letters in its digits is
# refused before any question.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 12:00:00
start
wait 1
key ctrl-F
type "39.1\r"
type "07640.00W\r"
expect row 22 "Redo from start..."
type "39AB.00N\r"
type "07640.00W\r"
expect row 25 " Position not understood: give it as DDMM.mmN and DDDMM.mmW"
expect tables "|N0DEMO    151200 @010000/3858.50N/07629.50W-ZOLT demo station, Annapolis|"
key ctrl-F
type "3910.00N\r"
type "07640.00W\r"
key Enter
type "\r"
type "\r"
type "Moved to the fire station\r"
type "\r"
type "y\r"
screen fixed.txt
# The own position report goes out at the next tick.
wait 6
sent sent.txt
tables tables.txt
