# A GPS and a LORAN receiver on the second port: read only when more than 40
# bytes wait and the refresh period has passed since the last fix.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 16:59:00
station N0ZLT
set gps -1
set refresh 30
wait 1
aux "\n$GPGSA,A,3,01,02,03,,,,,,,,,,2.0,1.5,1.2*3A\r\n$GPGGA,220000,3859.1123,N,07629.5012,W,1,05,1.5,120,M,,,,*47\r\n$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\r\n"
wait 1
tables first.tables
aux "$GPRMC,220010,A,3859.3000,N,07629.7000,W,012.5,270.0,150624,,*1A\r\n"
wait 10
tables early.tables
wait 25
tables read.tables
aux "$LCGLL,3900.0000,N,07630.0000,W,220100,A*1A\r\n"
wait 31
tables loran.tables
screen final.screen
