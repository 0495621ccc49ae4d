# A satellite-navigation receiver on the second port (600 baud lines): one
# line is read whenever more than 32 bytes wait.
# It checks the older transmit formats (and the RELAY path of a new station).
set modern-tx 0
clock 06-15-2024 16:59:00
station N0ZLT
set satnav -1
wait 1
aux "\n    LAT    38 59.11   \r\n    LON   076 29.50   \r\n  SPEED12.50   HDG 090  \r\n"
wait 2
tables partial.tables
aux "\n    LAT    38 59.20   \r\n    LON   076 29.60   \r\n  SPEED 5.00  \r\n"
wait 2
tables satnav.tables
screen satnav.screen
