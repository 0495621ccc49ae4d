#include "platform/Files.h"

#include <filesystem>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/Errors.h"
#include "platform/Text.h"

namespace zolt {

namespace {

constexpr int FIRST_CHANNEL = 3;
constexpr int LAST_CHANNEL = 9;
// A line or item longer than this is cut and the rest of it dropped, so a
// file without line ends cannot make the station grow without limit.
constexpr std::size_t MAX_LINE = 64 * 1024;
constexpr int END_OF_FILE_MARK = 26;  // ctrl-Z ends a DOS text file
// Files held open for Append: the station holds two (its track history and
// beacon log); a caller that never releases cannot hold more than this.
constexpr std::size_t MAX_HELD = 4;

char Fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

bool IsDirectory(const std::string& path) {
  struct stat sb;
  return ::stat(path.c_str(), &sb) == 0 && S_ISDIR(sb.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat sb;
  return ::stat(path.c_str(), &sb) == 0;
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// The error number an operation failing with `e` raises; `other` for the
// failures that have no number of their own.
int ErrorFor(int e, int other) {
  switch (e) {
    case ENOENT: return err::FILE_NOT_FOUND;
    case ENOTDIR: return err::PATH_NOT_FOUND;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::DISK_FULL;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY: return err::PERMISSION_DENIED;
    case ENAMETOOLONG:
    case ELOOP:
    case EILSEQ: return err::BAD_FILE_NAME;
    default: return other;
  }
}

// The path with every link, "." and ".." resolved; empty when a part is missing.
std::string RealPath(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return {};
  std::string out(real);
  std::free(real);
  return out;
}

// Whether the resolved path lies in the resolved folder `base` (or is it).
bool Beneath(const std::string& real, const std::string& base) {
  if (real.empty() || base.empty()) return false;
  if (base == "/") return true;
  return real.compare(0, base.size(), base) == 0 && (real.size() == base.size() || real[base.size()] == '/');
}

// A folder reached through links must still be in the station directory
// once they are followed, and so must an entry that is a link: a link that
// leads out of it, or nowhere, is refused like a name with "..".
int LinkInside(const std::string& realBase, const std::string& entry) {
  struct stat sb;
  if (::lstat(entry.c_str(), &sb) == 0 && S_ISLNK(sb.st_mode) && !Beneath(RealPath(entry), realBase))
    return err::LEADS_OUTSIDE;
  return 0;
}

int NotPlain(const struct stat& sb) { return S_ISDIR(sb.st_mode) ? err::PERMISSION_DENIED : err::NOT_A_FILE; }

// Opens a plain file of the station. Anything else under the name (a FIFO,
// a device, a socket, a folder) is refused before it is opened, and again
// if it was put there meanwhile: opening a FIFO waits for a writer and a
// device may do something on open, and the station must not wait on either.
int OpenPlain(const std::string& path, int flags, int& fd) {
  fd = -1;
  struct stat sb;
  if (::stat(path.c_str(), &sb) == 0 && !S_ISREG(sb.st_mode)) return NotPlain(sb);
  int opened = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  if (opened < 0) return ErrorFor(errno, err::PERMISSION_DENIED);
  if (::fstat(opened, &sb) != 0 || !S_ISREG(sb.st_mode)) {
    int e = ::fstat(opened, &sb) == 0 ? NotPlain(sb) : err::NOT_A_FILE;
    ::close(opened);
    return e;
  }
  int status = ::fcntl(opened, F_GETFL);
  if (status >= 0) ::fcntl(opened, F_SETFL, status & ~O_NONBLOCK);
  fd = opened;
  return 0;
}

// A plain file, or a link to one, that the station may open: what listings show.
bool PlainInside(const std::string& realBase, const std::string& dir, const std::string& name) {
  std::string path = Join(dir, name);
  struct stat sb;
  return ::stat(path.c_str(), &sb) == 0 && S_ISREG(sb.st_mode) && LinkInside(realBase, path) == 0;
}

// Splits a station name into its folder and file parts. Refuses what could
// reach outside the station directory or is no DOS name at all.
int SplitName(std::string_view name, bool wildcards, std::vector<std::string>& parts) {
  parts.clear();
  if (name.empty()) return err::BAD_FILE_NAME;
  for (char c : name) {
    auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) return err::BAD_FILE_NAME;
  }
  // A name beginning with "/" is a host path, not a name on the station's drive.
  if (name.front() == '/') return err::BAD_FILE_NAME;
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) name.remove_prefix(2);
  std::string part;
  auto finish = [&]() -> int {
    if (part.empty() || part == ".") { part.clear(); return 0; }
    if (part.find_first_not_of('.') == std::string::npos) return err::BAD_FILE_NAME;  // "..", "..."
    // No DOS name begins with a dot; here such a name is hidden (the
    // temporary files of saves are), so "." typed at a prompt, which becomes
    // "..BK", is refused rather than saved where no listing shows it.
    if (part.front() == '.') return err::BAD_FILE_NAME;
    // "NAME." is the DOS way of writing a name without an extension (in a
    // pattern the dot stays: "*." lists the names without one).
    if (part.back() == '.' && part.find_first_of("*?") == std::string::npos) part.pop_back();
    if (part.size() > 255) return err::BAD_FILE_NAME;
    parts.push_back(part);
    part.clear();
    return 0;
  };
  for (char c : name) {
    if (c == '\\' || c == '/') {
      if (int e = finish()) return e;
      continue;
    }
    if (std::strchr(":\"<>|", c)) return err::BAD_FILE_NAME;
    part += c;
  }
  if (int e = finish()) return e;
  // Wildcards belong only in the last part of a listing pattern.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    bool wild = parts[i].find_first_of("*?") != std::string::npos;
    if (wild && !(wildcards && i + 1 == parts.size())) return err::BAD_FILE_NAME;
  }
  return 0;
}

// The entry of `dir` whose name matches `name` without regard to case; an
// exact match wins, else the first in sorted order. Empty when none.
std::string FindEntry(const std::string& dir, const std::string& name, bool wantDirectory) {
  std::string exact = Join(dir, name);
  if (wantDirectory ? IsDirectory(exact) : PathExists(exact)) return name;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return {};
  std::string best;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (!SameName(n, name)) continue;
    if (wantDirectory && !IsDirectory(Join(dir, n))) continue;
    if (best.empty() || n < best) best = n;
  }
  ::closedir(d);
  return best;
}

// Walks the folders of `parts` (all but the last) from `base`, matching each
// without regard to case. Gives the host folder or PATH_NOT_FOUND.
int WalkFolders(const std::string& base, const std::vector<std::string>& parts, std::size_t count, std::string& dir) {
  dir = base;
  if (!IsDirectory(dir)) return err::PATH_NOT_FOUND;
  for (std::size_t i = 0; i < count; ++i) {
    std::string found = FindEntry(dir, parts[i], true);
    if (found.empty()) return err::PATH_NOT_FOUND;
    dir = Join(dir, found);
  }
  return 0;
}

// The host path of a station name under `base`. With mustExist the file
// itself has to be there (FILE_NOT_FOUND otherwise); without, a missing file
// keeps the spelling it was given.
int Resolve(const std::string& base, std::string_view name, bool mustExist, std::string& path) {
  std::vector<std::string> parts;
  if (int e = SplitName(name, false, parts)) return e;
  if (parts.empty()) return err::BAD_FILE_NAME;
  // Without a station directory nothing can be found in it, and nothing written.
  if (!IsDirectory(base)) return parts.size() == 1 && mustExist ? err::FILE_NOT_FOUND : err::PATH_NOT_FOUND;
  std::string dir;
  if (int e = WalkFolders(base, parts, parts.size() - 1, dir)) return e;
  std::string realBase = RealPath(base);
  if (!Beneath(RealPath(dir), realBase)) return err::LEADS_OUTSIDE;
  std::string found = FindEntry(dir, parts.back(), false);
  if (found.empty()) {
    if (mustExist) return err::FILE_NOT_FOUND;
    found = parts.back();
  }
  path = Join(dir, found);
  return LinkInside(realBase, path);
}

// DOS wildcards: "*" any run of characters, "?" any one, without regard to case.
bool Matches(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool MatchesDos(std::string_view pattern, const std::string& name) {
  if (Matches(pattern, name)) return true;
  // A name without an extension is "NAME." to DOS, so "*.*" and "*." find it.
  return name.find('.') == std::string::npos && Matches(pattern, name + ".");
}

void SyncDirectory(const std::string& path) {
  std::string dir = path.substr(0, path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/'));
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

struct Files::Open_ {
  FileMode mode = FileMode::Input;
  std::FILE* fp = nullptr;
  std::string path;      // the file as the station names it on the host
  std::string temp;      // output: written here, renamed onto path at Close
  int writeError = 0;    // the first failed write; Close then keeps the old file
  bool synced = false;   // output: on the disk since the last write
  long written = 0;
  off_t appendFrom = 0;  // append: the file's size at Open, restored on a failed write
  bool ended = false;         // input: end of file or ctrl-Z met
  bool lineEndTaken = false;  // input: the last item read ended at the line end
  int readError = 0;

  int Get() {
    if (ended) return EOF;
    int c = std::getc(fp);
    if (c == EOF || c == END_OF_FILE_MARK) {
      if (c == EOF && std::ferror(fp)) readError = err::DEVICE_IO;
      ended = true;
      return EOF;
    }
    return c;
  }
  void Unget(int c) {
    if (c != EOF) std::ungetc(c, fp);
  }
  int Peek() {
    int c = Get();
    Unget(c);
    return c;
  }
  // After a CR: a following LF belongs to the same line end.
  void FinishLineEnd(int c) {
    if (c != '\r') return;
    int next = Get();
    if (next != '\n') Unget(next);
  }
  // Skips blanks and line ends before an item; the first other character or EOF.
  int SkipToItem() {
    int c = Get();
    while (c == ' ' || c == '\t' || c == '\r' || c == '\n') c = Get();
    return c;
  }
  // Skips blanks after an item and takes a comma or a line end that follows.
  void TakeSeparator() {
    int c = Get();
    while (c == ' ' || c == '\t') c = Get();
    if (c == ',') return;
    if (c == '\r' || c == '\n') {
      FinishLineEnd(c);
      lineEndTaken = true;
      return;
    }
    Unget(c);
  }
};

Files::Files() = default;
Files::~Files() { CloseAll(); }

void Files::SetRoot(const std::string& directory) {
  ReleaseAll();  // a held file belongs to the station directory it was found in
  root_ = directory.empty() ? "." : directory;
}

Files::Open_* Files::Channel(int channel) const {
  auto it = open_.find(channel);
  return it == open_.end() ? nullptr : it->second;
}

bool Files::IsOpen(int channel) const { return Channel(channel) != nullptr; }

int Files::OpenInput(std::string_view name, Open_& f) {
  int e = Resolve(root_, name, true, f.path);
  // The bundled data stands in for what the station directory lacks.
  if ((e == err::FILE_NOT_FOUND || e == err::PATH_NOT_FOUND) && !fallback_.empty()) {
    std::string other;
    if (Resolve(fallback_, name, true, other) == 0) {
      e = 0;
      f.path = other;
    }
  }
  if (e) return e;
  int fd;
  if (int opened = OpenPlain(f.path, O_RDONLY, fd)) return opened;
  f.fp = ::fdopen(fd, "r");
  if (!f.fp) {
    int failed = errno;
    ::close(fd);
    return ErrorFor(failed, err::PERMISSION_DENIED);
  }
  return 0;
}

int Files::OpenOutput(std::string_view name, Open_& f, bool append) {
  if (int e = Resolve(root_, name, false, f.path)) return e;
  struct stat old;
  bool hadOld = ::stat(f.path.c_str(), &old) == 0;
  // Only a plain file is replaced or added to: a FIFO or a device under the
  // name stays as it is.
  if (hadOld && !S_ISREG(old.st_mode)) return NotPlain(old);
  if (append) {
    int fd;
    if (int e = OpenPlain(f.path, O_WRONLY | O_APPEND | O_CREAT, fd)) return e;
    f.fp = ::fdopen(fd, "a");
    if (!f.fp) {
      int failed = errno;
      ::close(fd);
      return ErrorFor(failed, err::PERMISSION_DENIED);
    }
    f.appendFrom = hadOld ? old.st_size : 0;
    return 0;
  }
  // A new file is written beside the old one and renamed over it at Close.
  std::size_t slash = f.path.find_last_of('/');
  std::string dir = slash == std::string::npos ? std::string() : f.path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? f.path : f.path.substr(slash + 1);
  static unsigned counter = 0;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    f.temp = dir + "." + base + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    fd = ::open(f.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return ErrorFor(errno, err::PERMISSION_DENIED);
  }
  if (fd < 0) return err::PERMISSION_DENIED;
  if (hadOld) (void)::fchmod(fd, old.st_mode & 07777);  // the new file keeps the old one's permissions
  f.fp = ::fdopen(fd, "w");
  if (!f.fp) {
    int e = errno;
    ::close(fd);
    ::unlink(f.temp.c_str());
    return ErrorFor(e, err::PERMISSION_DENIED);
  }
  return 0;
}

int Files::Open(int channel, std::string_view name, FileMode mode) {
  if (channel < FIRST_CHANNEL || channel > LAST_CHANNEL || IsOpen(channel)) return err::BAD_FILE_NUMBER;
  auto* f = new Open_;
  f->mode = mode;
  int e = mode == FileMode::Input ? OpenInput(name, *f) : OpenOutput(name, *f, mode == FileMode::Append);
  if (e) {
    delete f;
    return e;
  }
  open_[channel] = f;
  return 0;
}

int Files::Close(int channel) {
  Open_* f = Channel(channel);
  if (!f) return err::BAD_FILE_NUMBER;
  open_.erase(channel);
  int e = f->writeError;
  if (f->mode != FileMode::Input) {
    if (!e && std::fflush(f->fp) != 0) e = ErrorFor(errno, err::DISK_FULL);
    if (!e && f->mode == FileMode::Output && !f->synced && ::fsync(::fileno(f->fp)) != 0) e = ErrorFor(errno, err::DISK_FULL);
    // An append that failed is taken back whole: the file ends where it
    // ended before, not in half a line.
    if (e && f->mode == FileMode::Append) (void)::ftruncate(::fileno(f->fp), f->appendFrom);
  }
  if (std::fclose(f->fp) != 0 && !e && f->mode != FileMode::Input) e = ErrorFor(errno, err::DISK_FULL);
  if (f->mode == FileMode::Output) {
    // Half a file never replaces a good one: on any failure the old file stays.
    if (!e && std::rename(f->temp.c_str(), f->path.c_str()) != 0) e = ErrorFor(errno, err::PERMISSION_DENIED);
    if (e) ::unlink(f->temp.c_str());
    else SyncDirectory(f->path);
  }
  delete f;
  return e;
}

int Files::Sync_(Open_& f) {
  if (!f.writeError && std::fflush(f.fp) != 0) f.writeError = ErrorFor(errno, err::DISK_FULL);
  if (!f.writeError && ::fsync(::fileno(f.fp)) != 0) f.writeError = ErrorFor(errno, err::DISK_FULL);
  f.synced = f.writeError == 0;
  return f.writeError;
}

int Files::Sync(int channel) {
  Open_* f = Channel(channel);
  if (!f || f->mode == FileMode::Input) return err::BAD_FILE_NUMBER;
  return Sync_(*f);
}

void Files::Abandon(int channel) {
  Open_* f = Channel(channel);
  if (!f) return;
  open_.erase(channel);
  std::fclose(f->fp);
  if (f->mode == FileMode::Output) ::unlink(f->temp.c_str());
  delete f;
}

int Files::CloseTogether(int first, int second) {
  Open_* a = Channel(first);
  Open_* b = Channel(second);
  if (!a || !b || first == second || a->mode != FileMode::Output || b->mode != FileMode::Output) return err::BAD_FILE_NUMBER;
  open_.erase(first);
  open_.erase(second);
  int e = 0;
  for (Open_* f : {a, b}) {
    if (!e) e = f->writeError;
    if (!e && !f->synced) e = Sync_(*f);
    if (std::fclose(f->fp) != 0 && !e) e = ErrorFor(errno, err::DISK_FULL);
  }
  if (!e && std::rename(a->temp.c_str(), a->path.c_str()) != 0) e = ErrorFor(errno, err::PERMISSION_DENIED);
  bool firstPlaced = !e;
  if (!e && std::rename(b->temp.c_str(), b->path.c_str()) != 0) e = ErrorFor(errno, err::PERMISSION_DENIED);
  if (!firstPlaced) ::unlink(a->temp.c_str());
  if (e) ::unlink(b->temp.c_str());
  if (firstPlaced) {
    SyncDirectory(a->path);
    std::string folderA = a->path.substr(0, a->path.find_last_of('/') + 1);
    std::string folderB = b->path.substr(0, b->path.find_last_of('/') + 1);
    if (!e && folderA != folderB) SyncDirectory(b->path);
  }
  delete a;
  delete b;
  return e;
}

void Files::CloseAll() {
  while (!open_.empty()) Close(open_.begin()->first);
  ReleaseAll();
}

void Files::AbandonAll() {
  ReleaseAll();  // a held file holds only whole additions
  for (auto& [channel, f] : open_) {
    std::fclose(f->fp);
    if (f->mode == FileMode::Output) ::unlink(f->temp.c_str());
    delete f;
  }
  open_.clear();
}

int Files::ReadLine(int channel, std::string& line) {
  line.clear();
  Open_* f = Channel(channel);
  if (!f || f->mode != FileMode::Input) return err::BAD_FILE_NUMBER;
  f->lineEndTaken = false;
  int c = f->Get();
  if (c == EOF) return f->readError ? f->readError : err::PAST_END;
  for (; c != EOF && c != '\n' && c != '\r'; c = f->Get())
    if (line.size() < MAX_LINE) line += static_cast<char>(c);
  f->FinishLineEnd(c);
  return f->readError;
}

int Files::SkipRestOfLine(int channel) {
  Open_* f = Channel(channel);
  if (!f || f->mode != FileMode::Input) return err::BAD_FILE_NUMBER;
  if (f->lineEndTaken || f->Peek() == EOF) {
    f->lineEndTaken = false;
    return f->readError;
  }
  std::string rest;
  return ReadLine(channel, rest);
}

int Files::ReadItemText(int channel, std::string& item) {
  item.clear();
  Open_* f = Channel(channel);
  if (!f || f->mode != FileMode::Input) return err::BAD_FILE_NUMBER;
  f->lineEndTaken = false;
  int c = f->SkipToItem();
  if (c == EOF) return f->readError ? f->readError : err::PAST_END;
  if (c == '"') {
    // A quoted item ends at the next quote; one left open ends with its line.
    for (c = f->Get(); c != EOF && c != '"' && c != '\r' && c != '\n'; c = f->Get())
      if (item.size() < MAX_LINE) item += static_cast<char>(c);
    if (c == '"') {
      f->TakeSeparator();
    } else if (c != EOF) {
      f->FinishLineEnd(c);
      f->lineEndTaken = true;
    }
    return f->readError;
  }
  for (; c != EOF && c != ',' && c != '\r' && c != '\n'; c = f->Get())
    if (item.size() < MAX_LINE) item += static_cast<char>(c);
  if (c == '\r' || c == '\n') {
    f->FinishLineEnd(c);
    f->lineEndTaken = true;
  }
  while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.pop_back();
  return f->readError;
}

int Files::ReadItemNumber(int channel, double& value) {
  value = 0;
  Open_* f = Channel(channel);
  if (!f || f->mode != FileMode::Input) return err::BAD_FILE_NUMBER;
  f->lineEndTaken = false;
  int c = f->SkipToItem();
  if (c == EOF) return f->readError ? f->readError : err::PAST_END;
  std::string text;
  for (; c != EOF && c != ',' && c != ' ' && c != '\t' && c != '\r' && c != '\n'; c = f->Get())
    if (text.size() < MAX_LINE) text += static_cast<char>(c);
  if (c == ' ' || c == '\t') {
    f->TakeSeparator();  // "12 , 13" is two numbers, not 12, nothing and 13
  } else if (c == '\r' || c == '\n') {
    f->FinishLineEnd(c);
    f->lineEndTaken = true;
  }
  value = ParseNumber(text);
  return f->readError;
}

int Files::WriteText(int channel, std::string_view text) {
  Open_* f = Channel(channel);
  if (!f || f->mode == FileMode::Input) return err::BAD_FILE_NUMBER;
  if (f->writeError) return f->writeError;
  if (writeLimit_ >= 0 && f->written + static_cast<long>(text.size()) > writeLimit_) {
    f->writeError = err::DISK_FULL;
    return f->writeError;
  }
  if (std::fwrite(text.data(), 1, text.size(), f->fp) != text.size()) {
    f->writeError = ErrorFor(errno, err::DISK_FULL);
    return f->writeError;
  }
  f->written += static_cast<long>(text.size());
  f->synced = false;
  // Logs are appended a line at a time and must survive the program ending.
  if (f->mode == FileMode::Append && std::fflush(f->fp) != 0) {
    f->writeError = ErrorFor(errno, err::DISK_FULL);
    return f->writeError;
  }
  return 0;
}

// Opens `name` for appending and holds it, the oldest held file making room.
int Files::Hold(std::string_view name, struct stat& sb) {
  std::string path;
  if (int e = Resolve(root_, name, false, path)) return e;
  int fd;
  if (int e = OpenPlain(path, O_WRONLY | O_APPEND | O_CREAT, fd)) return e;
  if (::fstat(fd, &sb) != 0) {
    int e = ErrorFor(errno, err::DISK_FULL);
    ::close(fd);
    return e;
  }
  if (held_.size() >= MAX_HELD) {
    ::close(held_.front().fd);
    held_.erase(held_.begin());
  }
  held_.push_back({std::string(name), fd});
  return 0;
}

int Files::Append(std::string_view name, std::string_view text) {
  auto it = std::find_if(held_.begin(), held_.end(), [&](const Held_& h) { return h.name == name; });
  struct stat sb;
  // No links left: the file was removed, or another was renamed over it.
  if (it != held_.end() && (::fstat(it->fd, &sb) != 0 || sb.st_nlink == 0)) {
    ::close(it->fd);
    held_.erase(it);
    it = held_.end();
  }
  if (it == held_.end()) {
    if (int e = Hold(name, sb)) return e;
    it = held_.end() - 1;
  }
  // The addition goes out in one write, straight to the system; should the
  // disk fill halfway, what did go out is taken back.
  const off_t from = sb.st_size;
  bool limited = writeLimit_ >= 0 && static_cast<long>(text.size()) > writeLimit_;
  std::size_t wanted = limited ? static_cast<std::size_t>(writeLimit_) : text.size();
  int e = limited ? err::DISK_FULL : 0;
  for (std::size_t done = 0; done < wanted;) {
    ssize_t n = ::write(it->fd, text.data() + done, wanted - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      e = n < 0 ? ErrorFor(errno, err::DISK_FULL) : err::DISK_FULL;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (e) {
    (void)::ftruncate(it->fd, from);
    Release(name);
  }
  return e;
}

void Files::Release(std::string_view name) {
  auto it = std::find_if(held_.begin(), held_.end(), [&](const Held_& h) { return h.name == name; });
  if (it == held_.end()) return;
  ::close(it->fd);
  held_.erase(it);
}

void Files::ReleaseAll() {
  for (const Held_& h : held_) ::close(h.fd);
  held_.clear();
}

int Files::WriteLine(int channel, std::string_view text) {
  std::string line(text);
  line += "\r\n";
  return WriteText(channel, line);
}

bool Files::AtEnd(int channel) {
  Open_* f = Channel(channel);
  if (!f || f->mode != FileMode::Input) return true;
  return f->Peek() == EOF;
}

int Files::Delete(std::string_view name) {
  std::string path;
  if (int e = Resolve(root_, name, true, path)) return e;
  if (IsDirectory(path)) return err::PERMISSION_DENIED;
  if (::unlink(path.c_str()) != 0) return ErrorFor(errno, err::PERMISSION_DENIED);
  return 0;
}

int Files::List(std::string_view pattern, std::vector<std::string>& names) {
  names.clear();
  std::vector<std::string> parts;
  std::string_view p = pattern;
  while (!p.empty() && p.back() == ' ') p.remove_suffix(1);
  if (p.empty() || p == "\\" || (p.size() == 2 && p[1] == ':')) p = "*";
  if (int e = SplitName(p, true, parts)) return e;
  if (parts.empty()) parts.push_back("*");
  std::string dir;
  if (int e = WalkFolders(root_, parts, parts.size() - 1, dir)) return e;
  std::string wanted = parts.back();
  // A folder named without a pattern lists what it holds.
  if (wanted.find_first_of("*?") == std::string::npos) {
    std::string sub = FindEntry(dir, wanted, true);
    if (!sub.empty()) {
      dir = Join(dir, sub);
      wanted = "*";
    }
  }
  std::string realRoot = RealPath(root_);
  if (!Beneath(RealPath(dir), realRoot)) return err::LEADS_OUTSIDE;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return ErrorFor(errno, err::PATH_NOT_FOUND);
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n.empty() || n[0] == '.') continue;  // hidden entries and unfinished temporary files
    // Only what can be opened as a file is offered: no folders, FIFOs or
    // links out of the station directory.
    if (MatchesDos(wanted, n) && PlainInside(realRoot, dir, n)) names.push_back(n);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    std::string ua = UpperCase(a), ub = UpperCase(b);
    return ua != ub ? ua < ub : a < b;
  });
  return 0;
}

bool Files::Exists(std::string_view name) {
  std::string path;
  if (Resolve(root_, name, true, path) == 0) return true;
  return !fallback_.empty() && Resolve(fallback_, name, true, path) == 0;
}

int Files::MakeDirectory(std::string_view name) {
  std::vector<std::string> parts;
  if (int e = SplitName(name, false, parts)) return e;
  if (parts.empty()) return err::BAD_FILE_NAME;
  std::string dir;
  if (int e = WalkFolders(root_, parts, parts.size() - 1, dir)) return e;
  if (!FindEntry(dir, parts.back(), true).empty()) return 0;
  if (::mkdir(Join(dir, parts.back()).c_str(), 0777) != 0) return ErrorFor(errno, err::PERMISSION_DENIED);
  return 0;
}

std::string Files::HostPath(std::string_view name, bool forReading) {
  std::string path;
  if (forReading) {
    if (Resolve(root_, name, true, path) == 0) return path;
    if (!fallback_.empty() && Resolve(fallback_, name, true, path) == 0) return path;
  }
  if (Resolve(root_, name, false, path) != 0) return {};
  return path;
}

std::string ExecutableDirectory() {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return p.parent_path().string();
}

}  // namespace zolt
