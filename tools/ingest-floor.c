/* The floor of the ingest race: reads a file of TNC lines and splits each
 * into its source, destination, path and information field, as any decoder
 * must before it decodes. Nothing is decoded; the count keeps the work. */
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv) {
  FILE *f = argc > 1 ? fopen(argv[1], "rb") : stdin;
  static char line[4096];
  unsigned long lines = 0, fields = 0, bytes = 0;
  if (!f) return 2;
  while (fgets(line, sizeof line, f)) {
    char *gt = strchr(line, '>'), *colon = gt ? strchr(gt, ':') : NULL;
    if (!colon) continue;
    for (char *p = gt; p < colon; ++p) fields += *p == ',';
    bytes += strlen(colon + 1);
    ++lines;
  }
  printf("%lu lines, %lu path fields, %lu information bytes\n", lines, fields, bytes);
  return 0;
}
