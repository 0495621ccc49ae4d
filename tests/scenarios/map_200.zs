# The 200-line screen: the same state drawn at half height, text rows of 8 lines.
mode 200x16
clock 06-15-2024 12:00:00
station N0ZLT
view 38.9 77.2 128
expect row 1 " Rng 128 Miles  "
expect row 25 "               |<-- 128 Statute Mi --> |"
expect pixel 200 199 14
expect pixel 126 12 12
screen md128.txt
shot md128.png
title
expect row 14 "       Z O N A L"
shot title.png
