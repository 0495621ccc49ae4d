# A TNC that never answers "cmd:": the station writes a carriage return,
# tries again, and sends the beacon all the same.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 12:00:00
station N0ZLT
wait 12
sent sent.txt
