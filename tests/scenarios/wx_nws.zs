# The NWS stations within the map range around the cursor (shift-F6), their
# hourly observations (alt-N), and alt-W walking through the weather
# stations with their weather on row 1.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 14:00:00
start
wait 1
view 38.975 76.49 64
key shift-F6
expect tables "positCount 12"
shot nws_positions.png
key alt-N
expect row 23 " Enter filename for NWS data if other than NWSDATA.TXT"
type "\r"
screen nws_data.txt
shot nws_data.png
key alt-W
expect screen "KNAK     320:10 MPH 041"
key alt-W
expect screen "KBWI     300:12 MPH 038"
tables tables.txt
# A file that is not there is reported and nothing changes.
key alt-N
type "NOSUCH.TXT\r"
expect screen "NOSUCH.TXT-NotFound"
