# A direction-finding object (symbol T, "\"): the beam heading and quality
# are asked after the speed and written into the working row; the comment
# question then offers the rest of the row from column 61. The bearing line
# is drawn from the object on the own map. ctrl-B then gives the own station
# a temporary bearing, and with a weather station configured it switches
# weather reporting off.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 12:00:00
start
wait 1
view 38.9 76.6 32
key alt-A
type "FOX1\r"
key T
type "\r"
type "\r"
expect row 23 " Beam Heading (end with R if Relative)"
type "45\r"
expect row 23 " Enter 1 to 8 Quality (8)? _"
key 6
expect row 24 "POS: FOX1      151200 +151200/3854.00N/07635.99W\\000/000/045/906/DF Bearing & Qu"
expect row 23 "Enter new or modified comments for  this  Direction Finder?"
type "\r"
type "\r"
type "y\r"
wait 6
screen df_object.txt
shot df_object.png
set wx -1
key ctrl-B
type "270\r"
key Enter
key T
expect row 23 " Your WX reporting is NOW OFF.  You must ReSTART ZOLT to resume WX reporting..."
wait 6
sent sent.txt
tables tables.txt
