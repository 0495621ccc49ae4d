#include "platform/Files.h"

#include "platform/Errors.h"

// Placeholder until the station-directory files land: nothing can be opened.
namespace zolt {

struct Files::Open_ {};

Files::Files() = default;
Files::~Files() { CloseAll(); }
void Files::SetRoot(const std::string& directory) { root_ = directory; }
int Files::Open(int, std::string_view, FileMode) { return err::FILE_NOT_FOUND; }
int Files::Close(int) { return 0; }
void Files::CloseAll() {}
bool Files::IsOpen(int) const { return false; }
int Files::ReadLine(int, std::string&) { return err::BAD_FILE_NUMBER; }
int Files::ReadItemText(int, std::string&) { return err::BAD_FILE_NUMBER; }
int Files::ReadItemNumber(int, double&) { return err::BAD_FILE_NUMBER; }
int Files::WriteLine(int, std::string_view) { return err::BAD_FILE_NUMBER; }
int Files::WriteText(int, std::string_view) { return err::BAD_FILE_NUMBER; }
bool Files::AtEnd(int) { return true; }
int Files::Delete(std::string_view) { return err::FILE_NOT_FOUND; }
int Files::List(std::string_view, std::vector<std::string>& names) { names.clear(); return 0; }
bool Files::Exists(std::string_view) { return false; }
std::string Files::HostPath(std::string_view, bool) { return {}; }

}  // namespace zolt
