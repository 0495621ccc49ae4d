/* The floor of the ingest race: reads a file of TNC lines and splits each
 * into its source, destination, path and information field, as any decoder
 * must before it decodes. Nothing is decoded; the count keeps the work.
 * A second argument reads the file that many times, so that a time too
 * short for the clock's hundredths can be taken as a share of a longer one. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv) {
  FILE *f = argc > 1 ? fopen(argv[1], "rb") : stdin;
  long passes = argc > 2 ? atol(argv[2]) : 1;
  static char line[4096];
  unsigned long lines = 0, fields = 0, bytes = 0;
  if (!f) return 2;
  for (; passes > 0; --passes, rewind(f)) {
    while (fgets(line, sizeof line, f)) {
      char *gt = strchr(line, '>'), *colon = gt ? strchr(gt, ':') : NULL;
      if (!colon) continue;
      for (char *p = gt; p < colon; ++p) fields += *p == ',';
      bytes += strlen(colon + 1);
      ++lines;
    }
  }
  printf("%lu lines, %lu path fields, %lu information bytes\n", lines, fields, bytes);
  return 0;
}
