#include "platform/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Errors.h"

using namespace zolt;
namespace fs = std::filesystem;

namespace {

// A fresh station directory per test, removed afterwards.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X in place, so the template has to be a writable string, and root
    // is taken from it after the call.
    std::string tmpl = (fs::temp_directory_path() / "zolt-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    files.SetRoot(root.string());
  }
  void TearDown() override {
    // A test that stopped at a failed ASSERT may have left channels open; they are closed before
    // their directory goes.
    files.CloseAll();
    fs::remove_all(root);
    // Empty unless a test made a second directory, so the common case has nothing more to remove.
    if (!fallback.empty()) fs::remove_all(fallback);
  }
  void Put(const fs::path& relative, const std::string& bytes) {
    // Folders are made here because opening a file for output does not create them: a missing
    // folder is an error in its own right.
    fs::create_directories((root / relative).parent_path());
    // Binary mode keeps the line ends as given, and the unnamed stream closes at the end of the
    // statement, so the bytes are in the file before the next call reads it.
    std::ofstream(root / relative, std::ios::binary) << bytes;
  }
  // Takes the exact spelling on the disk, which also lets the tests check the case of a name that
  // was created. A missing file gives an empty string, the same as an empty one.
  std::string Get(const fs::path& relative) {
    std::ifstream in(root / relative, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Reads through channel 3, which must be free. The loop ends at the first code other than 0, so
  // a failed open gives an empty list besides the failed expectation.
  std::vector<std::string> Lines(const std::string& name) {
    std::vector<std::string> lines;
    EXPECT_EQ(files.Open(3, name, FileMode::Input), 0) << name;
    std::string line;
    while (files.ReadLine(3, line) == 0) lines.push_back(line);
    files.Close(3);
    return lines;
  }

  fs::path root;
  fs::path fallback;
  Files files;
};

TEST_F(FilesTest, FindsNamesWithoutRegardToCase) {
  Put("maplist.ZOL", "list\r\n");
  Put("maps/world.map", "world\r\n");
  Put("Baks/BK010203.bk", "backup\r\n");
  Put("cfig403", "no extension\r\n");
  struct Case { const char* name; const char* line; };
  // A leading backslash or a drive letter stands for the station directory, "." steps are skipped,
  // and both kinds of slash separate folders. A closing dot means no extension, so "\CFIG403."
  // finds cfig403.
  const Case cases[] = {
      {"MAPLIST.zol", "list"}, {"\\MAPLIST.ZOL", "list"}, {"C:\\maplist.zol", "list"}, {"MAPS\\WORLD.MAP", "world"},
      {"maps/World.Map", "world"}, {"\\Maps\\world.map", "world"}, {"BAKS\\bk010203.BK", "backup"},
      {".\\MAPS\\.\\WORLD.MAP", "world"}, {"\\CFIG403.", "no extension"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(files.Open(3, c.name, FileMode::Input), 0) << c.name;
    std::string line;
    EXPECT_EQ(files.ReadLine(3, line), 0);
    EXPECT_EQ(line, c.line) << c.name;
    EXPECT_EQ(files.Close(3), 0);
  }
  EXPECT_TRUE(files.Exists("maps\\WORLD.MAP"));
  // The host path carries the spelling found on the disk, not the one asked for; on a file system
  // that minds case the other would not open.
  EXPECT_EQ(files.HostPath("MAPS\\WORLD.MAP"), (root / "maps" / "world.map").string());
}

TEST_F(FilesTest, NamesNeverLeaveTheStationDirectory) {
  Put("maps/world.map", "x\r\n");
  // A leading backslash alone is no offence in the test above, but a leading forward slash is.
  // Also refused are ".." steps that climb out, control characters, a colon after a folder,
  // wildcards, and names with nothing left in them, such as a single backslash.
  const char* bad[] = {"..\\secret", "MAPS\\..\\..\\secret", "/etc/passwd", "MAPS/../../x", "a\nb", "tab\there",
                       "", "...", "MAPS\\A:B", "x|y", "MAPS*\\x", "\\"};
  for (const char* name : bad) {
    EXPECT_EQ(files.Open(3, name, FileMode::Input), err::BAD_FILE_NAME) << name;
    EXPECT_EQ(files.Open(4, name, FileMode::Output), err::BAD_FILE_NAME) << name;
    EXPECT_EQ(files.Delete(name), err::BAD_FILE_NAME) << name;
    // HostPath returns a string and no code, so the refusal shows as an empty path.
    EXPECT_EQ(files.HostPath(name, false), "") << name;
  }
  // A refused open must leave the channel free, or the next open on it would fail for the wrong
  // reason.
  EXPECT_FALSE(files.IsOpen(3));
  EXPECT_FALSE(files.IsOpen(4));
}

TEST_F(FilesTest, WritesCrLfAndReadsEveryLineEnd) {
  ASSERT_EQ(files.Open(4, "OUT.TXT", FileMode::Output), 0);
  // The comma goes out without quotes around the line. WriteText adds no line end, so "th" and
  // "ree" become one line.
  EXPECT_EQ(files.WriteLine(4, "one, two"), 0);
  EXPECT_EQ(files.WriteText(4, "th"), 0);
  EXPECT_EQ(files.WriteLine(4, "ree"), 0);
  EXPECT_EQ(files.Close(4), 0);
  EXPECT_EQ(Get("OUT.TXT"), "one, two\r\nthree\r\n");

  // Asks for the file in lower case: the addition must land in OUT.TXT and not start a second file
  // beside it.
  ASSERT_EQ(files.Open(5, "out.txt", FileMode::Append), 0);
  EXPECT_EQ(files.WriteLine(5, "four"), 0);
  EXPECT_EQ(files.Close(5), 0);
  EXPECT_EQ(Get("OUT.TXT"), "one, two\r\nthree\r\nfour\r\n");

  // CR LF, a lone LF and a lone CR each end one line, so the two LF in a row give one empty line.
  // The last line counts although nothing ends it.
  Put("mixed.txt", "a,b\r\nlf\n\ncr\rlast");
  EXPECT_EQ(Lines("MIXED.TXT"), (std::vector<std::string>{"a,b", "lf", "", "cr", "last"}));
  // Ctrl-Z ends the file for the reader, whatever follows it. The escape in the literal stops at
  // the g, which is no hex digit.
  Put("dos.txt", "kept\r\n\x1Agarbage after ctrl-Z\r\n");
  EXPECT_EQ(Lines("dos.txt"), (std::vector<std::string>{"kept"}));
}

TEST_F(FilesTest, EndOfFileRaises62) {
  Put("one.txt", "only\r\n");
  ASSERT_EQ(files.Open(3, "one.txt", FileMode::Input), 0);
  std::string s;
  double d;
  EXPECT_FALSE(files.AtEnd(3));
  EXPECT_EQ(files.ReadLine(3, s), 0);
  // True as soon as the last line end is taken, before a read has failed, so a loop can ask first
  // and read afterwards.
  EXPECT_TRUE(files.AtEnd(3));
  EXPECT_EQ(files.ReadLine(3, s), err::PAST_END);
  EXPECT_EQ(files.ReadItemText(3, s), err::PAST_END);
  EXPECT_EQ(files.ReadItemNumber(3, d), err::PAST_END);
}

TEST_F(FilesTest, LongLinesAreCut) {
  // The line is cut to 65536 bytes and the other 34464 are dropped; they must not come back as a
  // line of their own before "next".
  Put("long.txt", std::string(100000, 'x') + "\r\nnext\r\n");
  auto lines = Lines("long.txt");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 64u * 1024);
  EXPECT_EQ(lines[1], "next");
}

// Each case: file contents, then the items to read ('t' text, 'n' number)
// and what they must give.
TEST_F(FilesTest, ReadsItems) {
  struct Item { char kind; const char* text; double number; };
  struct Case { const char* file; std::vector<Item> items; };
  // Text runs to a comma or the line end and loses its outer spaces; quotes keep a comma inside,
  // and an unclosed quote ends with the line. A number also ends at a space, so "12 34,5" holds
  // three. Two commas in a row hold an empty text, while a number skips blank lines to find its
  // digits. Something that is no number reads as 0 without an error, as "x12" shows.
  const Case cases[] = {
      {"  abc  , def\r\n", {{'t', "abc", 0}, {'t', "def", 0}}},
      {"\"a, b\" , next\r\n", {{'t', "a, b", 0}, {'t', "next", 0}}},
      {"\"quoted\"\r\nline2\r\n", {{'t', "quoted", 0}, {'t', "line2", 0}}},
      {"a,,b\r\n", {{'t', "a", 0}, {'t', "", 0}, {'t', "b", 0}}},
      {"12 34,5\r\n-6.5E1\r\n", {{'n', "", 12}, {'n', "", 34}, {'n', "", 5}, {'n', "", -65}}},
      {"12 , 13\r\n", {{'n', "", 12}, {'n', "", 13}}},
      {"1,\r\n\r\n  2\n3", {{'n', "", 1}, {'n', "", 2}, {'n', "", 3}}},
      {"x12,abc\r\n", {{'n', "", 0}, {'n', "", 0}}},
      {"34.5 N, label\r\n", {{'n', "", 34.5}, {'t', "N", 0}, {'t', "label", 0}}},
      {"\"open\r\nnext\r\n", {{'t', "open", 0}, {'t', "next", 0}}},
      {"COM1:\r\nTNC\r\n", {{'t', "COM1:", 0}, {'t', "TNC", 0}}},
  };
  for (const Case& c : cases) {
    Put("items.txt", c.file);
    ASSERT_EQ(files.Open(3, "items.txt", FileMode::Input), 0);
    for (const Item& it : c.items) {
      if (it.kind == 't') {
        std::string s;
        EXPECT_EQ(files.ReadItemText(3, s), 0) << c.file;
        EXPECT_EQ(s, it.text) << c.file;
      } else {
        // Starts at a value no case expects, so that a result of 0 proves the variable was set.
        double d = -1;
        EXPECT_EQ(files.ReadItemNumber(3, d), 0) << c.file;
        EXPECT_DOUBLE_EQ(d, it.number) << c.file;
      }
    }
    std::string s;
    // Nothing may be left after the last item: its line end has been taken with it, or an empty
    // item would turn up here.
    EXPECT_EQ(files.ReadItemText(3, s), err::PAST_END) << c.file;
    files.Close(3);
  }
}

TEST_F(FilesTest, ItemsAndWholeLinesMix) {
  // An item that ends at its line end takes the line end: the next whole
  // line is the following line. The rest after a mid-line item is skipped
  // with SkipRestOfLine, which drops nothing after an item at a line end.
  Put("cfg.txt", "COM1:\r\nRELAY,WIDE\r\n34.5\r\n-118, comment\r\n* BEGIN *\r\n");
  ASSERT_EQ(files.Open(3, "cfg.txt", FileMode::Input), 0);
  std::string s;
  double d;
  EXPECT_EQ(files.ReadItemText(3, s), 0);
  EXPECT_EQ(s, "COM1:");
  EXPECT_EQ(files.ReadLine(3, s), 0);
  EXPECT_EQ(s, "RELAY,WIDE");
  EXPECT_EQ(files.ReadItemNumber(3, d), 0);
  EXPECT_EQ(d, 34.5);
  EXPECT_EQ(files.SkipRestOfLine(3), 0);
  // The skip before this had nothing to drop, because 34.5 took its own line end. Had it dropped a
  // line, -118 would be gone.
  EXPECT_EQ(files.ReadItemNumber(3, d), 0);
  EXPECT_EQ(d, -118);
  // The number stopped at the comma, so here the skip does drop the rest, " comment" and its line
  // end.
  EXPECT_EQ(files.SkipRestOfLine(3), 0);
  EXPECT_EQ(files.ReadLine(3, s), 0);
  EXPECT_EQ(s, "* BEGIN *");
}

TEST_F(FilesTest, ChannelAndPathErrors) {
  Put("here.txt", "x\r\n");
  std::string s;
  // A missing file in a folder that exists and a missing folder are told apart. Neither leaves the
  // channel open, as the BAD_FILE_NUMBER answers further down confirm.
  EXPECT_EQ(files.Open(3, "missing.txt", FileMode::Input), err::FILE_NOT_FOUND);
  EXPECT_EQ(files.Open(3, "NOSUCH\\x.txt", FileMode::Input), err::PATH_NOT_FOUND);
  EXPECT_EQ(files.Open(4, "NOSUCH\\x.txt", FileMode::Output), err::PATH_NOT_FOUND);
  EXPECT_EQ(files.Open(4, "NOSUCH\\x.txt", FileMode::Append), err::PATH_NOT_FOUND);
  EXPECT_EQ(files.Open(3, "here.txt\\x", FileMode::Input), err::PATH_NOT_FOUND);  // a file is no folder
  EXPECT_FALSE(fs::exists(root / "NOSUCH"));
  EXPECT_EQ(files.ReadLine(3, s), err::BAD_FILE_NUMBER);
  EXPECT_EQ(files.WriteLine(4, "x"), err::BAD_FILE_NUMBER);
  EXPECT_EQ(files.Close(3), err::BAD_FILE_NUMBER);
  // 2 and 10 lie outside the channel numbers, so even a file that exists is refused on them.
  EXPECT_EQ(files.Open(2, "here.txt", FileMode::Input), err::BAD_FILE_NUMBER);
  EXPECT_EQ(files.Open(10, "here.txt", FileMode::Input), err::BAD_FILE_NUMBER);
  ASSERT_EQ(files.Open(3, "here.txt", FileMode::Input), 0);
  // A busy channel is refused and keeps the file it has; it is not closed and opened anew.
  EXPECT_EQ(files.Open(3, "here.txt", FileMode::Input), err::BAD_FILE_NUMBER);
  EXPECT_EQ(files.WriteLine(3, "x"), err::BAD_FILE_NUMBER);  // open for input
  EXPECT_EQ(files.Delete("gone.txt"), err::FILE_NOT_FOUND);
  // Channel 3 still has this file open. The system allows that: the name goes at once, the
  // contents when the channel closes.
  EXPECT_EQ(files.Delete("HERE.TXT"), 0);
  EXPECT_FALSE(fs::exists(root / "here.txt"));
}

// A FIFO or a link under a station name: no open waits on a FIFO's writer,
// and no link leads a name out of the station directory or to nowhere. A
// link that stays inside works like the file it names.
TEST_F(FilesTest, OnlyPlainFilesInsideTheStationDirectoryAreOpened) {
  std::string tmpl = (fs::temp_directory_path() / "zolt-outside-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  fallback = tmpl;  // removed afterwards
  const fs::path outside = tmpl;
  std::ofstream(outside / "secret", std::ios::binary) << "secret\r\n";
  Put("README", "inside\r\n");
  fs::create_directories(root / "BAKS");
  ASSERT_EQ(::mkfifo((root / "BAKS" / "FIFO.BK").c_str(), 0600), 0);
  fs::create_symlink(outside / "secret", root / "BAKS" / "SECRET.BK");
  fs::create_symlink(outside, root / "BAKS" / "OUTDIR");
  fs::create_symlink("nowhere", root / "BAKS" / "GONE.BK");
  fs::create_symlink("../README", root / "BAKS" / "README.BK");
  fs::create_directories(root / "MAPS");
  fs::create_symlink("../MAPS", root / "BAKS" / "MAPS");

  struct Case { const char* name; int error; };
  const Case cases[] = {
      {"BAKS\\FIFO.BK", err::NOT_A_FILE},      {"BAKS\\SECRET.BK", err::LEADS_OUTSIDE},
      {"BAKS\\OUTDIR\\SECRET", err::LEADS_OUTSIDE}, {"BAKS\\OUTDIR\\NEW.BK", err::LEADS_OUTSIDE},
      {"BAKS\\GONE.BK", err::LEADS_OUTSIDE},
  };
  for (const Case& c : cases) {
    for (FileMode mode : {FileMode::Input, FileMode::Output, FileMode::Append})
      EXPECT_EQ(files.Open(3, c.name, mode), c.error) << c.name << " mode " << static_cast<int>(mode);
    EXPECT_EQ(files.Append(c.name, "added\r\n"), c.error) << c.name;
    EXPECT_FALSE(files.IsOpen(3));
  }
  EXPECT_EQ(files.Delete("BAKS\\SECRET.BK"), err::LEADS_OUTSIDE);
  EXPECT_EQ(files.HostPath("BAKS\\SECRET.BK"), "");
  EXPECT_FALSE(files.Exists("BAKS\\OUTDIR\\SECRET"));
  // Outside, nothing was read into, written or made; the FIFO is still one.
  EXPECT_EQ(std::vector<std::string>{"secret"}, [&] {
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(outside)) n.push_back(e.path().filename().string());
    return n;
  }());
  std::ifstream secret(outside / "secret", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(secret), {}), "secret\r\n");
  EXPECT_TRUE(fs::is_fifo(root / "BAKS" / "FIFO.BK"));

  // Links that stay inside are followed.
  EXPECT_EQ(Lines("BAKS\\README.BK"), std::vector<std::string>{"inside"});
  ASSERT_EQ(files.Open(4, "BAKS\\MAPS\\NEW.MAP", FileMode::Output), 0);
  EXPECT_EQ(files.Close(4), 0);
  EXPECT_TRUE(fs::exists(root / "MAPS" / "NEW.MAP"));
  // So is a station directory that is itself reached through a link.
  fs::create_symlink(root, outside / "station");
  files.SetRoot((outside / "station").string());
  EXPECT_EQ(Lines("README"), std::vector<std::string>{"inside"});
  EXPECT_EQ(files.Open(3, "BAKS\\SECRET.BK", FileMode::Input), err::LEADS_OUTSIDE);
}

TEST_F(FilesTest, FallbackRootServesInputOnly) {
  std::string tmpl = (fs::temp_directory_path() / "zolt-data-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  fallback = tmpl;
  fs::create_directories(fallback / "maps");
  std::ofstream(fallback / "maps" / "usa.map", std::ios::binary) << "bundled\r\n";
  std::ofstream(fallback / "MAPLIST.zol", std::ios::binary) << "bundled list\r\n";
  files.SetFallbackRoot(fallback.string());

  EXPECT_EQ(Lines("MAPS\\USA.MAP"), std::vector<std::string>{"bundled"});
  // The two copies differ in the case of their names, so the station's own must win by where it
  // lies and not by a better match.
  Put("maplist.zol", "own list\r\n");  // the station's own copy wins
  EXPECT_EQ(Lines("MAPLIST.ZOL"), std::vector<std::string>{"own list"});
  EXPECT_TRUE(files.Exists("maps\\usa.map"));

  // The station directory has no maps folder, and the one in the fallback does not count for
  // writing or deleting. Hence the path is missing, not the file.
  EXPECT_EQ(files.Open(4, "MAPS\\USA.MAP", FileMode::Output), err::PATH_NOT_FOUND);
  EXPECT_EQ(files.Delete("MAPS\\USA.MAP"), err::PATH_NOT_FOUND);
  EXPECT_TRUE(fs::exists(fallback / "maps" / "usa.map"));
  // When both places fail, the station directory's error is the one reported, although the
  // fallback does have the folder.
  EXPECT_EQ(files.Open(3, "MAPS\\NONE.MAP", FileMode::Input), err::PATH_NOT_FOUND);
}

TEST_F(FilesTest, FailedRewriteKeepsTheOldFile) {
  Put("BAKS/BK1.BK", "good old backup\r\n");
  // "short" takes 7 bytes with its line end, so the second line breaks the limit of 10. The "x"
  // line after it needs 3 and would just fit, which shows that the failure sticks to the channel
  // and not to the size.
  files.SetWriteLimit(10);
  ASSERT_EQ(files.Open(5, "BAKS\\BK1.BK", FileMode::Output), 0);
  EXPECT_EQ(files.WriteLine(5, "short"), 0);
  EXPECT_EQ(files.WriteLine(5, "this one does not fit"), err::DISK_FULL);
  EXPECT_EQ(files.WriteLine(5, "x"), err::DISK_FULL);  // the channel stays failed
  EXPECT_EQ(Get("BAKS/BK1.BK"), "good old backup\r\n");  // nothing replaced while open
  // The close repeats the failure and discards what was written, so a caller who looks at the
  // close alone still learns of it.
  EXPECT_EQ(files.Close(5), err::DISK_FULL);
  EXPECT_EQ(Get("BAKS/BK1.BK"), "good old backup\r\n");
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "BAKS"), fs::directory_iterator()), 1);

  // A limit of -1 means no limit.
  files.SetWriteLimit(-1);
  ASSERT_EQ(files.Open(5, "baks\\bk1.bk", FileMode::Output), 0);
  EXPECT_EQ(files.WriteLine(5, "new"), 0);
  EXPECT_EQ(files.Close(5), 0);
  EXPECT_EQ(Get("BAKS/BK1.BK"), "new\r\n");  // rewritten under its existing spelling
  EXPECT_EQ(std::distance(fs::directory_iterator(root / "BAKS"), fs::directory_iterator()), 1);
}

// Two files that belong together: both in place, or (on a failed write)
// neither; a second that cannot be put in place leaves the first in place
// and no temporary file.
TEST_F(FilesTest, TwoFilesClosedTogether) {
  // Counts whatever the folder holds, hidden names and folders included, so a leftover temporary
  // file raises the number.
  auto count = [&] { return std::distance(fs::directory_iterator(root / "BAKS"), fs::directory_iterator()); };
  struct Case {
    long limit;         // bytes a channel may take
    const char* second; // the second file's line
    int error;
    const char *a, *x;  // what stands afterwards
  };
  // The limit counts for each channel by itself. With 8, "new a" fits at 7 bytes with its line end
  // and the second line needs 17, so the pair fails through the second file alone.
  const Case cases[] = {
      {-1, "new x", 0, "new a\r\n", "new x\r\n"},
      {8, "new x, too long", err::DISK_FULL, "old a\r\n", "old x\r\n"},  // the first fits, but goes nowhere alone
  };
  for (const Case& c : cases) {
    // Both files are put back for each case, since the first case replaces them.
    Put("BAKS/A.BK", "old a\r\n");
    Put("BAKS/A.BKX", "old x\r\n");
    files.SetWriteLimit(c.limit);
    ASSERT_EQ(files.Open(4, "BAKS\\A.BK", FileMode::Output), 0);
    ASSERT_EQ(files.Open(6, "BAKS\\A.BKX", FileMode::Output), 0);
    EXPECT_EQ(files.WriteLine(4, "new a"), 0);
    EXPECT_EQ(files.WriteLine(6, c.second), c.error);
    // The first channel is sound even when the second has failed, so a sync of it succeeds; the
    // failure of the pair comes out at the joint close.
    EXPECT_EQ(files.Sync(4), 0);
    EXPECT_EQ(files.CloseTogether(4, 6), c.error);
    // Both channels are free afterwards, whether the pair was put in place or not.
    EXPECT_FALSE(files.IsOpen(4) || files.IsOpen(6));
    EXPECT_EQ(Get("BAKS/A.BK"), c.a) << c.limit;
    EXPECT_EQ(Get("BAKS/A.BKX"), c.x) << c.limit;
    EXPECT_EQ(count(), 2);  // no temporary file left
  }
  files.SetWriteLimit(-1);
  ASSERT_EQ(files.Open(4, "BAKS\\A.BK", FileMode::Output), 0);
  ASSERT_EQ(files.Open(6, "BAKS\\B.BKX", FileMode::Output), 0);
  EXPECT_EQ(files.WriteLine(4, "newer a"), 0);
  EXPECT_EQ(files.WriteLine(6, "new b"), 0);
  // A file cannot be renamed onto a folder, so the second move fails after the first is done. The
  // folder is made after the open, so the open itself does not stumble over it.
  fs::create_directories(root / "BAKS" / "B.BKX" / "inside");  // a folder now stands where the second goes
  EXPECT_NE(files.CloseTogether(4, 6), 0);
  EXPECT_EQ(Get("BAKS/A.BK"), "newer a\r\n");
  EXPECT_EQ(count(), 3);  // A.BK, A.BKX and the folder: no temporary file
  // The failed attempt released both channels too, so a second call finds none.
  EXPECT_EQ(files.CloseTogether(4, 6), err::BAD_FILE_NUMBER);
}

// Listing the folder takes a descriptor itself, which is counted as well. The number is therefore
// good for comparing two calls, not as an absolute count.
int OpenDescriptors() {
  return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// A file held open for additions: each is on the disk as soon as Append
// returns, one that fails leaves the file as it was, and a file removed or
// replaced in between is found again by its name.
TEST_F(FilesTest, HeldFileTakesWholeAdditionsOnly) {
  // Taken before the first addition, so that one more than this means exactly one held file.
  const int idle = OpenDescriptors();
  Put("LOGS/BL.LOG", "whole\r\n");
  const char* name = "LOGS\\BL.LOG";
  std::string want = "whole\r\n";
  // The expected contents grow after a success alone, and the file is compared while it is still
  // held, so a refused addition must leave no trace and a good one may not sit in a buffer.
  auto add = [&](const std::string& text, int error = 0) {
    EXPECT_EQ(files.Append(name, text), error) << text;
    if (!error) want += text;
    EXPECT_EQ(Get("LOGS/BL.LOG"), want) << text;
  };
  add("a\r\n");
  add("b\r\n");
  EXPECT_EQ(OpenDescriptors(), idle + 1);

  // The held descriptor still leads to the removed file. Writing there would succeed and the text
  // would be lost, so the addition has to notice and start a new file.
  fs::remove(root / "LOGS" / "BL.LOG");
  want.clear();
  add("c\r\n");
  Put("LOGS/new", "other\r\n");
  // The rename puts a different file under the held name, and the next line must go into that one.
  fs::rename(root / "LOGS" / "new", root / "LOGS" / "BL.LOG");
  want = "other\r\n";
  add("d\r\n");
  EXPECT_EQ(OpenDescriptors(), idle + 1);  // the old one was let go

  // The addition has 14 bytes against a limit of 3 and is refused whole, not cut to fit.
  files.SetWriteLimit(3);
  add("one too long\r\n", err::DISK_FULL);
  files.SetWriteLimit(-1);
  add("e\r\n");

  // The system refuses part of a write on the held descriptor (a file size
  // limit; on a full disk the same happens with ENOSPC).
  struct sigaction ignore {}, old {};
  // Writing past the file size limit raises this signal, which ends the process by default.
  // Ignored, the write returns an error instead.
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &old), 0);
  rlimit was {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
  rlimit small = was;
  // The file stands at 13 bytes here, so the limit is 17 and 4 of the 23 new bytes still go out.
  // The addition must cut the file back to 13. The soft limit alone is lowered, so it can be
  // raised again.
  small.rlim_cur = want.size() + 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  add("half of this goes out\r\n", err::DISK_FULL);
  ::setrlimit(RLIMIT_FSIZE, &was);
  ::sigaction(SIGXFSZ, &old, nullptr);
  EXPECT_EQ(OpenDescriptors(), idle);  // a failed file is let go
  add("f\r\n");

  fs::remove_all(root / "LOGS");
  EXPECT_EQ(files.Append(name, "g\r\n"), err::PATH_NOT_FOUND);
  fs::create_directory(root / "LOGS");
  // The folder is found without regard to case, but the file is new.
  EXPECT_EQ(files.Append("logs\\bl.log", "h\r\n"), 0);
  EXPECT_EQ(Get("LOGS/bl.log"), "h\r\n");  // a missing file keeps the spelling it was given
  // Gives up the held file by name; without it the descriptor would stay open after the last
  // addition.
  files.Release("logs\\bl.log");
  EXPECT_EQ(OpenDescriptors(), idle);
}

TEST_F(FilesTest, ListsWithDosWildcards) {
  Put("BAKS/BK010101.BK", "");
  Put("BAKS/bk020202.bk", "");
  Put("BAKS/notes.txt", "");
  Put("BAKS/.BK9.BK.tmp1-1", "");
  Put("README", "");
  Put("CFIG403.ZOL", "");
  // Listed are the files a load can open: no folder, FIFO or link out of the
  // station directory, whatever its name; a link to a file inside is one.
  fs::create_directory(root / "BAKS" / "FOLDER.BK");
  ASSERT_EQ(::mkfifo((root / "BAKS" / "FIFO.BK").c_str(), 0600), 0);
  fs::create_symlink("/etc/passwd", root / "BAKS" / "PASSWD.BK");
  fs::create_symlink("../README", root / "BAKS" / "README.BK");
  std::vector<std::string> names;
  struct Case { const char* pattern; std::vector<std::string> names; };
  const Case cases[] = {
      {"BAKS\\*.BK", {"BK010101.BK", "bk020202.bk", "README.BK"}},
      {"baks/BK01????.*", {"BK010101.BK"}},
      {"BAKS\\*.*", {"BK010101.BK", "bk020202.bk", "notes.txt", "README.BK"}},
      {"BAKS", {"BK010101.BK", "bk020202.bk", "notes.txt", "README.BK"}},
      {"*.", {"README"}},
      {"CFIG*.*", {"CFIG403.ZOL"}},
      {"*.HST", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files.List(c.pattern, names), 0) << c.pattern;
    EXPECT_EQ(names, c.names) << c.pattern;
  }
  EXPECT_EQ(files.List("HSTS\\*.HST", names), err::PATH_NOT_FOUND);
  EXPECT_EQ(files.List("..\\*.*", names), err::BAD_FILE_NAME);
}

}  // namespace

TEST(FilesWithoutRoot, FindNothingAndWriteNothing) {
  Files files;
  files.SetRoot("/nonexistent/zolt-station");
  // Without a root, reading a file at the top reports the file as missing, while writing one
  // reports the path: there is no folder to put it in.
  EXPECT_EQ(files.Open(3, "\\CFIG403.ZOL", FileMode::Input), err::FILE_NOT_FOUND);
  EXPECT_EQ(files.Open(3, "MAPS\\WORLD.MAP", FileMode::Input), err::PATH_NOT_FOUND);
  EXPECT_EQ(files.Open(4, "\\CFIG403.ZOL", FileMode::Output), err::PATH_NOT_FOUND);
  EXPECT_FALSE(files.Exists("\\CFIG403.ZOL"));
}
