# shift-F7 turns the modem-line switching on at a station without a TNC:
# nothing can switch, the station goes on idling and answers keys.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 03-14-2024 10:30:00
start
wait 1
key shift-F7
wait 60
expect tables "Dtg 141031"
key F1
wait 1
screen map.txt
tables tables.txt
