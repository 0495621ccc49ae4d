# The pictures of a new station's set-up in docs/operating.md: an empty
# station directory, COM1 the simulated TNC, so that neither a baud rate nor
# a TNC type is asked.
device 1 "sim"
clock 12-22-2026 12:00:00
start
type "n0new\r"
type "\r"
type "\r"
type "\r"
type "\r"
shot first-run.png
type "38.975 -76.49\r"
wait 5
shot first-map.png
