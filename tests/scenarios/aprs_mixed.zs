# A mixed stream: the older formats (timed, plain, object, grid square) and
# today's (messaging, zulu time, compressed, Mic-E with an emergency, object
# killed later, item, third-party, status, weather, telemetry, a refused
# position), then every list screen and the map.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 12:00:00
start
tnc "W3XYZ-9>ZOLT,RELAY*,WIDE:@151200/3902.13N/07647.24W>225/063 Older timed report\r"
wait 0.5
tnc "KB3GHI>BEACON,WIDE:!3858.80N/07629.40W#PHG5360 Older plain digi\r"
wait 0.5
tnc "K3ABC>BEACON:EOC      *151202/3903.00N/07637.20W+Older object\r"
wait 0.5
tnc "KD3YZA>BEACON:[FM19]Four character square\r"
wait 0.5
tnc "K1ABC>APDW16,WIDE1-1:=3855.20N/07633.10W-Home with messaging\r"
wait 0.5
tnc "K2DEF>APRS,WIDE2-1:@151201z3857.40N\\07640.00Wk152/022Zulu timed SUV\r"
wait 0.5
tnc "K4JKL>APRS,WIDE2-1:!/:mP>;.@n>7PGCompressed car\r"
wait 0.5
tnc "K5MNO-9>SX5W0P,WIDE1-1:`h:\x1Co I>/`Mobile 1\r"
wait 0.5
tnc "K5MNO-7>385T0P,WIDE1-1:`h50m2bk\\`Help needed\r"
wait 0.5
tnc "K6PQR>APRS,WIDE2-1:;AID-1    *151200z3856.00N/07635.00WaFirst aid tent\r"
wait 0.5
tnc "K6PQR>APRS,WIDE2-1:)WATER!3857.00N/07634.00W_Water point\r"
wait 0.5
tnc "K7STU>APRS,WIDE2-1:}W1XYZ>APRS,TCPIP,K7STU*:!3859.00N/07628.00W-Via the net\r"
wait 0.5
tnc "K8VWX>APRS,WIDE2-1:>Net tonight at 8\r"
wait 0.5
tnc "K8VWX-1>APRS,WIDE2-1:_06151200c220s004g005t077r000p000P000h50b09900wRSW\r"
wait 0.5
tnc "K8VWX-2>APRS,WIDE2-1:T#005,199,000,255,073,123,01101001\r"
wait 0.5
tnc "K9YZA>APRS,WIDE2-1:!9903.50N/07201.75W-refused\r"
wait 0.5
tnc "K6PQR>APRS,WIDE2-1:;AID-1    _151205z3856.00N/07635.00WaFirst aid tent closed\r"
wait 0.5
wait 2
tables tables.txt
screen map.txt
shot map.png
key L
screen latest.txt
key F
# With these stations the full list shows what the latest list does.
expect same screen latest.txt
key P
screen posits.txt
key D
screen digis.txt
key W
screen when.txt
key A
screen all.txt
