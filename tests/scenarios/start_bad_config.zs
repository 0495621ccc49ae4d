# A configuration file that ends early and holds text where numbers belong:
# the station starts with what it could read and names the bad line.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 03-14-2024 10:30:00
start
wait 1
screen map.txt
tables tables.txt
expect row 25 "CFIG403.ZOL: line 9 bad, ends at line 20 - start values used (alt-C saves)"
