# A configuration with the modem-line switching on but no TNC: there is no
# port whose lines could switch, so the station idles and its clock runs
# through the housekeeping ticks as usual.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 03-14-2024 10:30:00
start
wait 30
expect tables "Dtg 141030"
wait 60
expect tables "Dtg 141031"
screen map.txt
tables tables.txt
