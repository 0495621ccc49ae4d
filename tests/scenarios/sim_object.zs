# An object sent by the first station, in the form its object transmitter
# gives an own object row ("NAME     *DDHHMM/lat/lon/comment"), is stored
# under the object's name at the second station and drawn on its map.
# (The first station has no object row of its own yet: object entry is not
# in this program, so the line is written as its transmitter would.)
clock 12-22-2026 12:00:00
as 2
station W3TWO
send "\x03MYCALL W3TWO\rconv\r"
as 1
station W3ONE
send "\x03MYCALL W3ONE\rconv\r"
wait 5
send "SHELTER  *221200/3900.00N/07700.00W/Shelter open\r"
wait 5
as 2
expect tables "SHELTER   221200 *221200/3900.00N/07700.00W/Shelter open"
view 39 77 20
wait 1
# The object is drawn in violet at the map centre, its name beside it.
expect pixel 320 175 13
expect screen "SHELTER"
screen screen_two.txt
tables tables_two.txt
