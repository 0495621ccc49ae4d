# Without the 350-line mode the station starts on 200 lines with 16
# colours; the rows of text stay where they are.
refuse 350
clock 03-14-2024 10:30:00
start
wait 1
screen map200.txt
expect pixel 0 200 -1
