# The control panel in its states, NETCON, the beacon text commands and
# the beeps notice.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 03-14-2024 10:30:00
start
wait 1
expect row 24 "| TNC | XMT | UP | DR | LOG | DF | BCNS | cw | VHF | RELAY"
key ctrl-X
expect row 24 "| TNC | xmt | UP | DR | LOG | DF | BCNS | cw | VHF | RELAY"
key ctrl-U
expect row 24 "| TNC | xmt | up | DR | LOG | DF | BCNS | cw | VHF | RELAY"
key ctrl-G
key ctrl-O
key ctrl-C
key X
key ctrl-D
expect row 24 "| TNC | xmt | up | dr | log | df | othr | CW | VHF | RELAY"
key ctrl-H
expect row 24 "| TNC | xmt | up | dr | log | df | othr | CW | HF  | NONE"
key shift-F2
expect row 24 "| SPM | xmt"
key shift-F7
expect row 24 "| HSP | xmt"
key C
screen panel.txt
key ctrl-N
screen netcon.txt
key L
expect row 24 "***  CAUTION !  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***"
key space
key ctrl-N
key C
screen netcon_off.txt
key B
screen beacon.txt
key alt-B
type "Net control station, listening on 145.79"
key Enter
screen beacon_new.txt
key shift-F4
expect row 4 " Beeps are  OFF "
key shift-F4
expect row 4 " Beeps are   ON "
tones tones.txt
tables tables.txt
