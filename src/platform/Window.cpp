#include "platform/Window.h"

#include <cctype>
#include <clocale>
#include <string>

#ifdef ZOLT_HAVE_WINDOW
#include "platform/SdlWindow.h"
#endif

namespace zolt {

#ifdef ZOLT_HAVE_WINDOW
namespace {

// The display's text (the window title, typed characters) is converted by
// the C library in the character set of the operator's locale, and the
// program's own texts are UTF-8: the locale's character set must be UTF-8
// (C.UTF-8 when the operator's is not). Numbers are read and written as
// the files and peers have them, with ".", in the C locale; the collation
// and the rest follow the operator.
void UseOperatorsLocale() {
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  const char* ctype = std::setlocale(LC_CTYPE, nullptr);
  std::string name = ctype ? ctype : "";
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name.find("utf-8") == std::string::npos && name.find("utf8") == std::string::npos)
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace
#endif

std::unique_ptr<Platform> CreateWindowPlatform(std::string& error) {
#ifdef ZOLT_HAVE_WINDOW
  UseOperatorsLocale();
  return SdlPlatform::Create(error);
#else
  error = "this build has no window backend";
  return nullptr;
#endif
}

}  // namespace zolt
