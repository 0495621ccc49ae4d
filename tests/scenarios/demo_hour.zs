# The bundled demo for a virtual hour: its simulated TNC plays the demo's
# traffic (found in the bundled demo beside the station's own files).
# Stations arrive, the mobiles move, the operator gets messages and his reply
# is acknowledged by its simulated addressee, the shelter
# object is placed and later killed.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 12-22-2026 12:00:00
start
expect title "ZOLT N0DEMO — TNC sim: ok"
wait 300
expect screen "Fm K3EOC    :Welcome to the demo net, please check in"
expect tables "!******/3859.83N/07628.97W>088/043 Mobile on US 50"
# The operator answers K3EOC, which acknowledges the reply.
key "s"
type "K3EOC\r"
type "N0DEMO checking in\r"
wait 60
expect tables "1 |K3EOC    *ACK*"
wait 540
expect tables "*011210/3857.90N/07630.90WhShelter open, 40 cots"
shot demo_15min.png
wait 600
expect tables "!******/3856.46N/07611.41W>127/043 Mobile on US 50"
expect screen "Fm W3ANN    :Are you on for the net tonight?"
wait 1200
expect screen "Fm N3EMS-9  :Ambulance 7 at the shelter, ETA 10 min"
wait 300
expect tables "-011245/3857.90N/07630.90W"
wait 600
# On its way back west at the end of the hour.
expect tables "!******/3859.75N/07631.45W>268/043 Mobile on US 50"
tables tables.txt
screen map.txt
key "p"
screen posits.txt
sent sent.txt
