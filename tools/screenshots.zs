# The pictures of docs/operating.md and the README: the demo station after
# twenty minutes of its traffic, each main screen once.
clock 12-22-2026 12:00:00
start
wait 1200
shot map.png
key "p"
shot posits.png
key "l"
shot latest.png
key "h"
shot help.png
key "i"
shot info.png
key Space
wait 1
key "c"
shot panel.png
key PgDn
shot zoomed.png
