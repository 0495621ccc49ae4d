# Three stations on one simulated channel. N0DEMO (the first) reports the
# weather typed with alt-E, then a bearing typed with ctrl-B, then the
# bearings its Doppler unit (a simulated one on the second port) measures;
# W3WX runs a simulated weather station. W3B hears them all: the weather
# symbols and reports, and the bearing lines drawn from N0DEMO on its map.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 12:00:00
as b
set modern-tx 0
start
as c
set modern-tx 0
device 2 "wxsim:"
start
set wx -1
set raingauge -1
set refresh 20
as 1
device 2 "dfsim:200,1"
start
wait 5
key alt-E
type "270\r"
type "15\r"
type "-5\r"
type "\r"
type "\r"
type "132\r"
type "Overcast\r"
wait 40
as b
view 38.9 76.5 32
expect tables "|N0DEMO    151200 @151200/3858.50N/07629.50W_270/015/T -5/B132/WX rept"
expect tables "|W3WX      151200 @151200/3845.00N/07615.00W_"
# N0DEMO's weather symbol: a blue circle.
expect pixel 320 146 9
shot weather_b.png
key alt-W
expect screen "W3WX     090:1"
key alt-W
expect screen "N0DEMO   270:15 MPH  -5"
screen weather_b.txt
as 1
key ctrl-B
type "45\r"
key Enter
key P
wait 30
as b
expect tables "/3858.50N/07629.50W\\000/000/045/908/DF Bearing & Quality|"
view 38.9 76.5 32
# The typed bearing: a solid yellow line north-east from N0DEMO.
expect pixel 428 75 14
expect pixel 478 39 14
expect pixel 274 276 0
shot typed_b.png
as 1
set refresh 10
set df -1
wait 120
as b
expect tables "/3858.50N/07629.50W\\000/000/196/207/Doppler DF Brg/Qual|"
view 38.9 76.5 32
# The measured bearing replaces it: dashes (quality 7) south-south-west.
expect pixel 274 276 14
expect pixel 294 225 14
expect pixel 478 39 0
shot doppler_b.png
tables tables_b.txt
as 1
sent sent_one.txt
as c
sent sent_c.txt
