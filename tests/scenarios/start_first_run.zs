# A new station starts in an empty directory: the set-up questions are
# answered, the first map comes up with its first-run notice, and the
# configuration is saved with alt-C. Q then Enter goes back to the program;
# Q then Q ends it.
# It checks the older set-up and transmit formats (and the RELAY path of a
# new station); first_run_today checks today's.
set modern 0
set modern-tx 0
clock 03-14-2024 10:30:00
start
screen title.txt
type "w3new"
key Enter
key Enter
type "19200"
key Enter
key Enter
type "tapr"
key Enter
type "-5"
key Enter
key Enter
wait 1
screen first_map.txt
key alt-C
key S
key Enter
wait 1
screen saved.txt
tables tables.txt
key Q
screen quit.txt
key Enter
screen resumed.txt
key Q
key q
key Enter
