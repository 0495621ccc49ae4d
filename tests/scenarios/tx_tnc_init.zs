# TNC initialisation for both command sets on both bands, on a simulated TNC:
# Tab initialises, ctrl-H switches the band (and the path RELAY/NONE) and
# initialises again. Transmission is off so only the commands are written.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 12:00:00
device 1 "sim"
station N0ZLT
set transmit 0
# TAPR, VHF
key Tab
# AEA, VHF
set aea -1
key Tab
# AEA, HF: the path becomes NONE
key ctrl-H
# TAPR, HF
set aea 0
key Tab
# back to VHF: the path becomes RELAY again
key ctrl-H
sent init.sent
tables tables.txt
