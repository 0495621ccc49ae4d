# A saved configuration is read back on the next start: no questions, the
# control panel under the first map, every value of the file in the tables.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 03-14-2024 10:30:00
start
wait 1
screen map.txt
tables tables.txt
expect row 24 "| TNC | XMT | UP | DR | LOG | DF | BCNS | cw | VHF | RELAY"
