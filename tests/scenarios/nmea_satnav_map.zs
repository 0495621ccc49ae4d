# With the map on display, each satellite-navigation line draws the own
# station again where the receiver now puts it (the lines come in at 600
# baud; one is read whenever more than 32 bytes wait).
clock 06-15-2024 16:59:00
station N0ZLT
set satnav -1
view 38.985 76.49 8
wait 1
aux "\n    LAT    38 59.11   \r\n    LON   076 29.50   \r\n  SPEED12.50   HDG 090  \r\n"
wait 2
aux "\n    LAT    38 59.20   \r\n    LON   076 29.60   \r\n"
wait 2
expect screen "N0ZLT"
screen satnav_map.txt
shot satnav_map.png
