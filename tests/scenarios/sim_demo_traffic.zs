# The bundled demo traffic played on a simulated TNC: within the first two
# minutes the fixed stations, the object and the moving car arrive, and the
# car has moved between its first two reports.
clock 12-22-2026 12:00:00
traffic demo/DEMO.TRF
station N0DEMO
wait 35
expect tables "N3BAY-9   221200 !******/3859.40N/07634.00W>090/036"
wait 60
expect tables "3859.40N/07633.49W>090/036"
tables tables.txt
screen screen.txt
