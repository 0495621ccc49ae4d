# Backup counts at and past the lists' capacities: a load takes the file's
# counts up to 60 LATEST and 80 POSITS rows; a load or an append that would
# take a list past them leaves 59 and 79 and says how many rows did not fit
# (by the older rules, which keep the first rows of a file too long).
set modern 0
clock 03-14-2024 10:30:00
start
wait 1
key ctrl-L
type "L59"
key Enter
expect tables "positCount 79\nlatestCount 59\n"
key ctrl-L
type "L60"
key Enter
expect tables "positCount 80\nlatestCount 60\n"
screen load60.txt
key ctrl-L
type "L61"
key Enter
expect tables "positCount 79\nlatestCount 59\n"
expect row 25 " BAKS\L61.BK 4 rows did not fit"
key ctrl-L
type "S10"
key Enter
key ctrl-A
type "A50"
key Enter
expect tables "positCount 80\nlatestCount 60\n"
screen append60.txt
key ctrl-A
type "A50"
key Enter
expect tables "positCount 79\nlatestCount 59\n"
expect row 25 " BAKS\A50.BK 120 rows did not fit"
key P
screen posits.txt
