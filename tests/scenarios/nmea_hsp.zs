# hspMode: the TNC port is switched to the GPS (DTR off) once the refresh
# period has passed since the last fix; a complete fix switches it back at
# once and empties the TNC input, otherwise it goes back after 2 seconds.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 16:59:00
station N0ZLT
set spm -1
set hsp -1
set refresh 20
wait 0.5
tables switched.tables
wait 1.2
# Not yet two seconds: still on the GPS.
expect same tables switched.tables
wait 1
tables timeout.tables
wait 20
tables again.tables
tnc "$GPGGA,220000,3859.1123,N,07629.5012,W,1,05,1.5,120,M,,,,*47\r$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\rK3ABC>BEACON:flushed with"
wait 0.5
tables back.tables
screen final.screen
