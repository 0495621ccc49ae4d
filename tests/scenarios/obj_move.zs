# Ins moves the hooked station to the map cursor: its row becomes an own
# uplink there and it is hooked again until the U action at the end. Without
# a hook (and past the first run) Ins does nothing.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 12:00:00
start
tnc "W3ABC>BEACON,WIDE*:!3900.00N/07630.00W>Mobile unit 1\r"
wait 1
key Ins
expect tables "positCount 1"
expect screen "Mobile unit 1"
view 39.0 76.5 16
key Enter
expect row 22 "Hooked W3ABC"
# Two steps east and one north of the station.
key 6
key 6
key 8
wait 0.5
key Ins
screen questions.txt
key Enter
type "\r"
type "\r"
expect row 23 "Enter new or modified comments (or hit CR)?"
type "\r"
type "\r"
type "Y\r"
expect row 22 "Cursr@"
screen moved.txt
wait 6
sent sent.txt
tables tables.txt
