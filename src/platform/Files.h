#pragma once
// Disk files of the station. The station directory plays the DOS drive:
// "\" (or "/") separates folders, a leading "\" is the station directory
// itself, a drive prefix such as "C:" is ignored, and every part of a name is
// found case-insensitively. A name can never reach outside the station
// directory, nor can a link in it lead out (74), and only plain files are
// opened: a FIFO, a device or a socket under a name is refused (75) without
// waiting on it. Lines are written with CR LF and read with CR LF, LF or CR.
// Files opened for output are written under a temporary name and renamed
// into place on Close, so a crash or a full disk never leaves half a file
// where a good one stood.
#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zolt {

enum class FileMode { Input, Output, Append };

class Files {
 public:
  Files();
  ~Files();
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  void SetRoot(const std::string& directory);  // the station directory
  const std::string& Root() const { return root_; }
  // A read-only directory searched after the station directory when a file
  // opened for input is not found there (the bundled maps).
  void SetFallbackRoot(const std::string& directory) { fallback_ = directory; }

  // Every operation returns 0 or an error number: 52 channel not open or in
  // use, 53 file not found, 61 disk full, 62 input past end, 64 bad file
  // name, 70 permission denied, 74 a link leading out of the station
  // directory, 75 not a plain file, 76 path not found.
  int Open(int channel, std::string_view name, FileMode mode);
  int Close(int channel);
  // Output: puts everything written so far on the disk without closing, so
  // that two files can be made sure of before either replaces its old one.
  // The error a failed write or sync met; Close then keeps the old file.
  int Sync(int channel);
  // Drops a file being written (the old one stays) or closes one being read.
  void Abandon(int channel);
  // Closes two files written for output and synced, putting the first and
  // then the second in place, with one sync of a folder they share. On an
  // error neither is put in place unless the first already was.
  int CloseTogether(int first, int second);
  void CloseAll();
  // Closes every channel after a fatal error: a file still being written
  // for output is dropped, so the file it was to replace stays as it was.
  void AbandonAll();
  bool IsOpen(int channel) const;
  int ReadLine(int channel, std::string& line);
  int ReadItemText(int channel, std::string& item);
  int ReadItemNumber(int channel, double& value);
  // Drops the rest of the current line, unless the last item read already
  // ended at the line end (then there is no rest and nothing is dropped).
  int SkipRestOfLine(int channel);
  int WriteLine(int channel, std::string_view text);  // text and CR LF
  int WriteText(int channel, std::string_view text);  // no line end
  bool AtEnd(int channel);
  int Delete(std::string_view name);
  // Names (as stored on disk) matching a DOS pattern with * and ?, sorted:
  // the plain files only, those Open would take.
  int List(std::string_view pattern, std::vector<std::string>& names);
  bool Exists(std::string_view name);
  // Makes the folder `name` (one level) in the station directory unless a
  // folder of that name, in any case, is there already.
  int MakeDirectory(std::string_view name);
  // Files added to again and again, such as the logs of the current minute:
  // the first addition opens the file for appending and holds it open, so
  // that every later one costs a single write. An addition is in the system
  // (nothing kept back in the program) when Append returns. One that fails is
  // cut back whole, so the file ends where it ended before, and the file is
  // let go, to be opened afresh by the next addition. A held file that was
  // removed or replaced in the meantime is let go too and the addition goes
  // where the name leads now; one moved elsewhere keeps being added to until
  // it is released.
  int Append(std::string_view name, std::string_view text);
  // Closes the held file of `name` (as given to Append), if it is held.
  void Release(std::string_view name);

  // The host path a DOS name stands for (existing entries matched without
  // regard to case); empty when the name is bad.
  std::string HostPath(std::string_view name, bool forReading = true);

  // Tests: writes fail as on a full disk once a channel, or one addition by
  // Append, has taken this many bytes; negative (the default) for no limit.
  void SetWriteLimit(long bytes) { writeLimit_ = bytes; }

 private:
  struct Open_;
  struct Held_ {
    std::string name;  // as given to Append
    int fd = -1;
  };
  Open_* Channel(int channel) const;
  int Hold(std::string_view name, struct stat& sb);
  void ReleaseAll();
  static int Sync_(Open_& f);
  int OpenInput(std::string_view name, Open_& f);
  int OpenOutput(std::string_view name, Open_& f, bool append);
  std::string root_;
  std::string fallback_;
  std::map<int, Open_*> open_;
  std::vector<Held_> held_;
  long writeLimit_ = -1;
};

// The directory the running program was started from (resolved links), or
// empty when the system does not tell.
std::string ExecutableDirectory();

}  // namespace zolt
