# Without the 350-line and the 200-line colour modes, the 2-colour mode.
refuse 350
refuse 200x16
clock 03-14-2024 10:30:00
start
wait 1
# The text grid is the one the 200-line colour mode shows.
expect same screen start_modes.expected/map200.txt
expect pixel 0 200 -1
