# A Doppler direction finder on the second port, read every 10 s: the
# samples become the own station's bearing with hits and quality, and the
# bearing line is drawn from the own station. Noise alone changes nothing.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 12:00:00
start
set df -1
set refresh 10
wait 1
view 38.975 76.49 32
aux "DDDDDEDDDDCDDDDD\r\nDDDDDDDDDDEDDDDDDDDD"
wait 11
expect screen "DF Bearing/Hits-Quality = 091/307"
expect tables "|N0DEMO    151200 @010000/3858.50N/07629.50W\\000/000/091/307/Doppler DF Brg/Qual|"
aux "\r\n\r\n#?x"
wait 11
expect tables "/091/307/Doppler DF Brg/Qual|"
shot doppler.png
sent sent.txt
tables tables.txt
