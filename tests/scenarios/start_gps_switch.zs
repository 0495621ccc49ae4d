# "/GPS" on the command line selects CFIG403.GPS instead of CFIG403.ZOL.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 03-14-2024 10:30:00
start /GPS
wait 1
screen map.txt
tables tables.txt
expect row 24 "| GPS | XMT | UP | DR | LOG | DF | BCNS | cw | VHF | WIDE,WIDE"
