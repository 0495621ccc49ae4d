# An object placed at the first station through the object entry (alt-A at
# the map cursor, the emergency symbol) goes out on its object period and
# is stored under its name at the second station and drawn on its map.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 12-22-2026 12:00:00
as 2
set modern-tx 0
station W3TWO
send "\x03MYCALL W3TWO\rconv\r"
as 1
station W3ONE
send "\x03MYCALL W3ONE\rconv\r"
wait 5
view 39 77 20
key alt-A
type "SHELTER\r"
key E
type "\r"
type "\r"
type "Shelter open\r"
type "\r"
type "y\r"
wait 30
expect sent "SHELTER  *221200/3900.00N/07700.00W!Shelter open\r"
sent sent_one.txt
as 2
expect tables "SHELTER   221200 *221200/3900.00N/07700.00W!Shelter open"
view 39 77 20
wait 1
expect screen "SHELTER"
screen screen_two.txt
tables tables_two.txt
