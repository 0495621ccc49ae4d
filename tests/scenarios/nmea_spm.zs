# A GPS sharing the TNC port (single-port mode): a GGA waits one second for
# its VTG; with the VTG the fix is stored at once; an RMC needs no VTG.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 16:59:00
station N0ZLT
set spm -1
wait 1
tnc "$GPGGA,220000,3859.1123,N,07629.5012,W,1,05,1.5,120,M,,,,*47\r"
wait 0.5
tables held.tables
wait 1
tables alone.tables
tnc "$GPGGA,220010,3859.2000,N,07629.6000,W,1,05,1.5,120,M,,,,*47\r$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\r"
wait 0.3
tables withvtg.tables
tnc "$GPRMC,220020,A,3859.3000,N,07629.7000,W,012.5,270.0,150624,,*1A\rK3ABC>BEACON:traffic after the fix\r"
wait 1
tables rmc.tables
tnc "$GPGGA,220030,,N,07629.7000,W,1,05,1.5,120,M,,,,*47\r$GPGSV,3,1,12,01,40,083,46*70\r"
wait 2
tables bad.tables
screen final.screen
