# ctrl-V on a simulated TNC: the notes, the path the TNC reports, a new path
# written and read back; then an empty answer changes nothing but still
# reads the path. The control panel shows the path.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 12:00:00
device 1 "sim"
station N0ZLT
set transmit 0
key ctrl-V
type "WIDE1-1,WIDE2-1"
screen typed.txt
key Enter
screen panel.txt
key ctrl-V
key Enter
sent sent.txt
tables tables.txt
