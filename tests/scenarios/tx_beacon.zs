# The beacon round trip on a simulated TNC that answers "cmd:": command
# mode, the own call, disconnect, converse mode, then the beacon. The
# simulated TNC starts in command mode, so the first Char(3) brings no
# "cmd:" and the station asks again with a carriage return. Then T forces
# every packet without changing a period (the own position is still unknown
# and is not sent), and ctrl-Q queries the network twice.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 12:00:00
device 1 "sim"
station N0ZLT
wait 12
screen togo.txt
wait 70
key T
key ctrl-Q
wait 12
sent sent.txt
tables tables.txt
