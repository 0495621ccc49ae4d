# A saved configuration is read back on the next start: no questions, the
# control panel under the first map, every value of the file in the tables.
clock 03-14-2024 10:30:00
start
wait 1
screen map.txt
tables tables.txt
expect row 24 "| TNC | XMT | UP | DR | LOG | DF | BCNS | cw | VHF | RELAY"
