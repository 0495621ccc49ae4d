# Quitting on the simulated TNC, which has no command mode and dies with the
# station: Q then Q ends the program without asking for a beacon period and
# without a notice about RESTORE.TNC; the quit backup is still written.
clock 12-22-2026 12:00:00
device 1 sim
station N0ZLT
wait 2
key Q
expect screen "Hit Q to quit"
screen quit.txt
expect end
key Q
