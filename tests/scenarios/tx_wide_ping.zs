# shift-F1 sets the alias WIDE after a Y (and nothing without one); the ping
# goes out with the path while transmitting, and only the notice shows
# while transmission is off; ctrl-W sends the weather query.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 12:00:00
station N0ZLT
set transmit 0
key shift-F1
key N
key shift-F1
key Y
screen wide.txt
key ctrl-P
set path "WIDE2-2"
set transmit -1
key ctrl-P
key ctrl-W
key Tab
sent sent.txt
tables tables.txt
