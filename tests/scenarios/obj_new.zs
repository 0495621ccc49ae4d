# A new object at the map cursor (alt-A): the name, the symbol menu, the
# course, speed, comment and time questions with the working row on row 24,
# the confirmation, and the refusals on the way.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 12:00:00
start
wait 1
# An empty name ends the command before anything is written.
key alt-A
expect row 23 " Enter callsign or object name to add"
key Enter
expect tables "positCount 0"
# A fire, moving slowly: course 5 is stored as 005, speed 1234 as 234.
key alt-A
type "FIRE1\r"
expect row 24 " Air Bbs Circle Digi Emergency Fire Gateway Hump tcpIp  J  Kross Location Mbox"
screen symbol_menu.txt
key F
expect row 23 "Enter new COURSE (000)"
type "5\r"
expect row 23 "Enter new SPEED  (000)"
type "1234\r"
expect row 24 "POS: FIRE1     151200 +151200/3830.00N/07615.00W:005/234/"
expect row 23 "Enter new or modified comments (or hit CR if same)?"
type "Brush fire, spreading east\r"
expect row 24 "POS: FIRE1     151200 +151200/3830.00N/07615.00W:005/234/Brush fire, spreading e"
expect row 23 "Enter DAY-TIME (DDHHMM) or CR if now"
type "1230\r"
expect row 24 "POS: FIRE1     151200 +001230/3830.00N/07615.00W:005/234/Brush fire, spreading e"
screen confirm.txt
# Anything but Y or N is beeped at and asked again.
type "ok\r"
expect row 23 "PosCor position correct and accurate (y/n)"
type "y\r"
screen stored.txt
expect tables "positCount 1"
# A second object, abandoned with N: the tables stay as they were.
key alt-A
type "CP2\r"
key "W"
key "R"
type "\r"
expect row 24 "POS: CP2       151200 +151200/3830.00N/07615.00W\"000/"
type "\r"
expect row 23 "Enter new or modified comments (or hit CR)?"
type "\r"
type "\r"
type "n\r"
expect tables "positCount 1"
# The object goes out at the next tick.
wait 6
sent sent.txt
tables tables.txt
tones tones.txt
