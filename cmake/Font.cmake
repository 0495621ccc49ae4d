# Placeholder until the glyph table generator lands: no compiled-in font.
set(ZOLT_FONT_SOURCE "")
