# A weather station with a rain gauge on the second port, read every 20 s.
# Only a line beyond 19 waiting bytes is read, the newest of them counts,
# the LF of CR LF records is dropped, and a line of the wrong length is
# shown on row 1 and changes nothing. The read-out on row 1 is drawn before
# each record is written to the own row: it shows the report the row held
# until then (first the own comment read as weather), one period behind.
# Then a report typed with alt-E, shown as typed.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 12:00:00
start
set wx -1
set raingauge -1
set refresh 20
wait 1
aux "0000000000000000\r\n00A0C7F00000100\r\n0080C80"
wait 1
expect row 1 " Rng  64 Miles   N0DEMO   ZOL:de MPH  st"
expect tables "|N0DEMO    151200 @151200/3858.50N/07629.50W_225/012/T071/R000/P256/U-II(auto)|"
# The partial record is completed; the record after it (18 bytes with its
# LF in front) waits for the next read.
aux "00000123\r\n00A0C7F00000105\r\n"
wait 21
expect screen "N0DEMO   225:12 MPH 071"
expect tables "|N0DEMO    151200 @151200/3858.50N/07629.50W_180/012/T072/R035/P291/U-II(auto)|"
aux "1234567890123456\r\n12345678901234567890\r\n"
wait 21
expect screen "12345678901234567890"
expect tables "_180/012/T072/R035/P291/U-II(auto)|"
screen wx_station.txt
# Typed: minus five and minus fifteen, pressure, no rain.
key alt-E
type "270\r"
type "15\r"
type "-5\r"
type "-15\r"
type "\r"
type "132\r"
type "Overcast, light snow\r"
expect screen "N0DEMO   270:15 MPH  -5"
screen wx_typed.txt
wait 16
sent sent.txt
tables tables.txt
