# The quit save cannot be written (BACKUP.BK is a folder here, as when the
# operator may not write to the station directory). The question that
# follows waits for the operator however long it takes; going back hands the
# TNC the station's settings again, so that its command prompts are not read
# as packets; a second quit, with a lower-case q, ends the program unsaved.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 03-14-2024 10:30:00
start
tnc "W3ABC>APRS:!3850.00N/07620.00W#digi\r"
wait 2
key Q
key Q
key Enter
key Enter
wait 20
screen unsaved.txt
expect sent "AUTOLF ON"
key x
screen resumed.txt
expect sent "AUTOLF off"
expect sent "conv"
tnc "W3ANN>APRS:!3851.00N/07621.00W#heard after going back\r"
wait 2
tables tables.txt
key Q
key Q
key Enter
key Enter
wait 20
expect screen "BACKUP NOT SAVED!"
expect end
key q
