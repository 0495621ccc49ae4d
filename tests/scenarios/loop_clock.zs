# The main loop's housekeeping keeps the time base and opens a new hour
# column when the hour changes; a missing second device is a notice, not an end.
clock 12-22-2026 14:59:50
station W3XYZ
expect tables "Dtg 221459"
# The first tick opens the column of the current hour.
expect tables "hourSlot 2"
wait 12
expect tables "Dtg 221500"
expect tables "hourSlot 3"
expect tables "3:15 |"
wait 7210
expect tables "hourSlot 5"
expect tables "Dtg 221700"
