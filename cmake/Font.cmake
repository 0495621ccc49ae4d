# The glyphs of the text grid, generated at build time from two console
# fonts of Debian's console-setup-linux package:
#   Uni2-VGA14.psf.gz  8x14 glyphs for the 350-line screen
#   Uni2-VGA8.psf.gz   8x8 glyphs for the 200-line screens
# They are console-setup's VGA-style fonts (Debian source package
# console-setup, Anton Zinoviev and contributors). The package's copyright
# file (/usr/share/doc/console-setup-linux/copyright) states that all its
# console fonts are public domain; the BDF sources they derive from carry
# permissive MIT-style terms (copyright.fonts.gz there). Only the 256 glyphs
# of code page 437 are taken; the fonts are not copied into this repository.
#
# A small generator (tools/fontgen, plain C++ and zlib, independent of the
# rest of the program) reads the fonts and writes generated/FontData.cpp,
# which is compiled into zolt_lib through ZOLT_FONT_SOURCE.

set(ZOLT_CONSOLE_FONT_DIR "/usr/share/consolefonts" CACHE PATH "Directory of the console-setup fonts")
set(ZOLT_FONT_14 "${ZOLT_CONSOLE_FONT_DIR}/Uni2-VGA14.psf.gz")
set(ZOLT_FONT_8 "${ZOLT_CONSOLE_FONT_DIR}/Uni2-VGA8.psf.gz")
foreach(font ${ZOLT_FONT_14} ${ZOLT_FONT_8})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "Console font ${font} not found: install the Debian package console-setup-linux "
                        "(tools/install-deps.sh) or set ZOLT_CONSOLE_FONT_DIR")
  endif()
endforeach()

find_package(ZLIB REQUIRED)
add_executable(zolt_fontgen ${CMAKE_SOURCE_DIR}/tools/fontgen/FontGen.cpp)
target_link_libraries(zolt_fontgen PRIVATE ZLIB::ZLIB)

set(ZOLT_FONT_SOURCE ${CMAKE_BINARY_DIR}/generated/FontData.cpp)
add_custom_command(
  OUTPUT ${ZOLT_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND zolt_fontgen ${ZOLT_FONT_14} ${ZOLT_FONT_8} ${ZOLT_FONT_SOURCE}
  DEPENDS zolt_fontgen ${ZOLT_FONT_14} ${ZOLT_FONT_8}
  COMMENT "Generating the console glyph tables"
  VERBATIM)
