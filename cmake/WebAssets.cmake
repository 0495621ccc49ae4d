# The web view's pages (src/web/assets: plain HTML, CSS and JavaScript) are
# compiled into the program, so it serves them without any file of its own
# at run time and nothing outside them can be asked for.
# Included with ZOLT_WEB_ASSETS_SCRIPT unset it sets up the generation;
# run as a script (cmake -P) it writes the table.
if(CMAKE_SCRIPT_MODE_FILE)
  file(GLOB assets ${ASSET_DIR}/*)
  list(SORT assets)
  set(out "// Generated from src/web/assets by cmake/WebAssets.cmake; do not edit.\n")
  string(APPEND out "#include \"web/WebAssets.h\"\n\nnamespace zolt {\n\nnamespace {\n\n")
  set(table "")
  set(n 0)
  foreach(asset ${assets})
    get_filename_component(name ${asset} NAME)
    file(READ ${asset} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
    string(APPEND out "const char ASSET_${n}[] = {${bytes} 0};\n")
    string(LENGTH "${hex}" hexlen)
    math(EXPR len "${hexlen} / 2")
    string(APPEND table "    {\"/${name}\", std::string_view(ASSET_${n}, ${len})},\n")
    math(EXPR n "${n} + 1")
  endforeach()
  string(APPEND out "\n}  // namespace\n\nconst std::vector<WebAsset>& WebAssets() {\n")
  string(APPEND out "  static const std::vector<WebAsset> assets = {\n${table}  };\n  return assets;\n}\n\n}  // namespace zolt\n")
  file(WRITE ${OUTPUT}.new "${out}")
  file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
  return()
endif()

file(GLOB ZOLT_WEB_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/web/assets/*)
set(ZOLT_WEB_ASSETS_SOURCE ${CMAKE_BINARY_DIR}/generated/WebAssetData.cpp)
add_custom_command(
  OUTPUT ${ZOLT_WEB_ASSETS_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${CMAKE_COMMAND} -DASSET_DIR=${CMAKE_SOURCE_DIR}/src/web/assets -DOUTPUT=${ZOLT_WEB_ASSETS_SOURCE}
          -P ${CMAKE_SOURCE_DIR}/cmake/WebAssets.cmake
  DEPENDS ${ZOLT_WEB_ASSET_FILES} ${CMAKE_SOURCE_DIR}/cmake/WebAssets.cmake
  COMMENT "Compiling the web view's pages into the program"
  VERBATIM)
