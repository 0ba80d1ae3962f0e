#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "dos/dos.h"

namespace {

class DosFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zerk-dos-XXXXXX";
    root_ = ::mkdtemp(tmpl);
    ::mkdir((root_ + "/Data").c_str(), 0755);
    Put("Data/Grid.xy", "a");
    Put("Data/sample.f2d", "b");
    Put("Data/longername.xy", "c");
    Put("Data/two.dots.xy", "d");
    ::mkdir((root_ + "/Data/sub.xy").c_str(), 0755);
  }
  void TearDown() override { std::system(("rm -rf " + root_).c_str()); }
  void Put(const std::string& rel, const std::string& content) {
    std::ofstream(root_ + "/" + rel, std::ios::binary) << content;
  }
  std::string root_;
};

TEST_F(DosFiles, PathsMatchWithoutCaseAndEitherSeparator) {
  EXPECT_EQ(dos::HostPath("C:" + root_ + "\\DATA\\GRID.XY"), root_ + "/Data/Grid.xy");
  EXPECT_EQ(dos::HostPath(root_ + "/data//Sample.F2D"), root_ + "/Data/sample.f2d");
  EXPECT_EQ(dos::HostPath(root_ + "\\DATA\\NEW.PCT"), root_ + "/Data/NEW.PCT");
}

TEST_F(DosFiles, OpensReportDosCodes) {
  dos::TextFile f;
  f.Assign(root_ + "\\DATA\\NONE.XY");
  EXPECT_EQ(f.Reset(), 2);
  f.Assign(root_ + "\\NODIR\\GRID.XY");
  EXPECT_EQ(f.Reset(), 3);
  f.Assign(root_ + "\\NODIR\\OUT.TXT");
  EXPECT_EQ(f.Rewrite(), 3);
  f.Assign(root_ + "\\DATA\\GRID.XY");
  EXPECT_EQ(f.Reset(), 0);
}

// Only a regular file is read: a FIFO nobody writes is refused at once
// rather than waited on, a folder or a device is no data either.
TEST_F(DosFiles, OnlyRegularFilesAreOpenedForReading) {
  ASSERT_EQ(::mkfifo((root_ + "/Data/pipe.bgi").c_str(), 0644), 0);
  ::alarm(20);  // an open that waits ends the test instead of holding it
  struct Case {
    std::string path;
    int code;
  } cases[] = {
      {root_ + "\\DATA\\PIPE.BGI", 5}, {root_ + "\\DATA\\SUB.XY", 5}, {"/dev/zero", 5}, {root_ + "\\DATA\\GRID.XY", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    dos::TextFile t;
    t.Assign(c.path);
    EXPECT_EQ(t.Reset(), c.code);
    t.Close();
    for (bool write_access : {false, true}) {
      dos::BinFile b;
      EXPECT_EQ(b.Reset(c.path, write_access), c.code) << "write access: " << write_access;
      b.Close();
    }
  }
  ::alarm(0);
}

TEST_F(DosFiles, FindDeliversSorted83NamesInUpperCase) {
  dos::SearchRec s;
  std::vector<std::string> names;
  for (dos::FindFirst(root_ + "\\DATA\\*.XY", 0x20, s); dos::fs.DosError == 0; dos::FindNext(s))
    names.push_back(s.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"GRID.XY"}));
  dos::FindFirst(root_ + "\\MISSING\\*.XY", 0x20, s);
  EXPECT_NE(dos::fs.DosError, 0);
}

// An exact match wins over a name that differs in case only; a directory
// opened as a file is "access denied"; the search sorts what it finds.
TEST_F(DosFiles, ExactNamesFirstDirectoriesDeniedNamesSorted) {
  Put("Data/GRID.XY", "e");
  Put("Data/zeta.xy", "f");
  Put("Data/Alpha.XY", "g");
  EXPECT_EQ(dos::HostPath(root_ + "\\DATA\\GRID.XY"), root_ + "/Data/GRID.XY");
  EXPECT_EQ(dos::HostPath(root_ + "\\DATA\\Grid.xy"), root_ + "/Data/Grid.xy");
  EXPECT_EQ(dos::HostPath(root_ + "\\DATA\\grid.XY"), root_ + "/Data/GRID.XY");  // first in name order
  dos::TextFile f;
  f.Assign(root_ + "\\DATA\\SUB.XY");
  EXPECT_EQ(f.Reset(), 5);
  EXPECT_EQ(f.Rewrite(), 5);
  dos::SearchRec s;
  std::vector<std::string> names;
  for (dos::FindFirst(root_ + "\\DATA\\*.XY", 0x20, s); dos::fs.DosError == 0; dos::FindNext(s))
    names.push_back(s.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"ALPHA.XY", "GRID.XY", "ZETA.XY"}));
}

// Searches by plain and by wildcard extensions, over ASCII and Cyrillic
// names, in a folder read once; a name a search delivered then opens as the
// first of its spellings in byte order, a folder among them.
TEST_F(DosFiles, SearchesOfOneListingAndTheSpellingsTheyFound) {
  const std::string f = root_ + "/Find";
  ::mkdir(f.c_str(), 0755);
  for (const char* n : {"b.xy", "B.xY", "c.XY", "long.xyzw", "noext", "dot.", "x.f2d",
                        "\xd0\xb4\xd0\xb0.\xd1\x85\xd1\x83", "\xd0\xb4\xd0\xb0.xy"})
    Put(std::string("Find/") + n, "x");
  ::mkdir((f + "/B.XY").c_str(), 0755);
  const struct timespec past[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, f.c_str(), past, 0), 0);
  const std::string cyrillic = "\xA4\xA0.\xE5\xE3", cyrillic_xy = "\xA4\xA0.XY";  // "да.ху", "да.XY" in CP866
  const struct {
    const char* mask;
    std::vector<std::string> names;
  } cases[] = {
      {"*.XY", {"B.XY", "C.XY", cyrillic_xy}},
      {"*.xy", {"B.XY", "C.XY", cyrillic_xy}},
      {"*.X?", {"B.XY", "C.XY", cyrillic_xy}},
      {"*.F2D", {"X.F2D"}},
      {"*.XYZ", {}},
      {"*", {"DOT.", "NOEXT"}},
      {"*.*", {"B.XY", "C.XY", "DOT.", "NOEXT", "X.F2D", cyrillic_xy, cyrillic}},
      {"?.*", {"B.XY", "C.XY", "X.F2D"}},
  };
  for (const auto& c : cases) {
    dos::SearchRec s;
    std::vector<std::string> names;
    for (dos::FindFirst(root_ + "\\FIND\\" + c.mask, 0x20, s); dos::fs.DosError == 0; dos::FindNext(s))
      names.push_back(s.Name);
    EXPECT_EQ(names, c.names) << c.mask;
  }
  EXPECT_EQ(dos::HostPath(root_ + "\\FIND\\b.Xy"), f + "/B.XY");
  EXPECT_EQ(dos::HostPath(root_ + "\\FIND\\C.XY"), f + "/c.XY");
  EXPECT_EQ(dos::HostPath(root_ + "\\FIND\\X.F2D"), f + "/x.f2d");
  EXPECT_EQ(dos::HostPath(root_ + "\\FIND\\LONG.XYZW"), f + "/long.xyzw");
  EXPECT_EQ(dos::HostPath(root_ + "\\FIND\\" + cyrillic), f + "/\xd0\xb4\xd0\xb0.\xd1\x85\xd1\x83");
}

// Folders the system named come as UTF-8 bytes and are used as they are;
// names from the program's own texts are CP866 and are converted; either
// form still matches without regard to ASCII case.
TEST_F(DosFiles, HostBytesAndCp866NamesBothFindTheirFolder) {
  ::mkdir((root_ + "/caf\xc3\xa9").c_str(), 0755);               // "café" as the system names it
  ::mkdir((root_ + "/\xd0\x94\xd0\x90\xd0\x9d").c_str(), 0755);  // "ДАН"
  Put("caf\xc3\xa9/config.zrk", "x");
  struct Case {
    std::string dos, host;
  } cases[] = {
      {root_ + "/caf\xc3\xa9/config.zrk", root_ + "/caf\xc3\xa9/config.zrk"},
      {root_ + "/CAF\xc3\xa9\\CONFIG.ZRK", root_ + "/caf\xc3\xa9/config.zrk"},
      {root_ + "/\x84\x80\x8d/A.XY", root_ + "/\xd0\x94\xd0\x90\xd0\x9d/A.XY"},  // CP866 "ДАН"
      {root_ + "/caf\xc3\xa9/\x8d\x8e\x82.PCT", root_ + "/caf\xc3\xa9/\xd0\x9d\xd0\x9e\xd0\x92.PCT"},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::HostPath(c.dos), c.host) << c.dos;
  dos::TextFile f;
  f.Assign(root_ + "/caf\xc3\xa9\\config.zrk");
  EXPECT_EQ(f.Reset(), 0);
}

// Names are matched without regard to case, folder by folder, but a name
// spelt exactly as on disk always wins: two folders (or files) that differ
// only in case are never mixed up.
TEST_F(DosFiles, ExactSpellingWinsAtEveryLevel) {
  for (const char* d : {"/case", "/case/MyData", "/case/mydata"}) ::mkdir((root_ + d).c_str(), 0755);
  Put("case/MyData/BIG.XY", "1");
  Put("case/mydata/big.xy", "2");
  Put("case/mydata/Big.Xy", "3");
  struct Case {
    const char* dos;
    const char* host;  // under root_
  };
  const Case cases[] = {
      {"/case/mydata/big.xy", "/case/mydata/big.xy"},
      {"/case/MyData/BIG.XY", "/case/MyData/BIG.XY"},
      {"/case/mydata/Big.Xy", "/case/mydata/Big.Xy"},
      // The folder as written, then the file's spelling in that folder.
      {"/case/mydata/BIG.XY", "/case/mydata/Big.Xy"},
      {"/case/MyData/big.xy", "/case/MyData/BIG.XY"},
      // Neither folder as written: the first spelling in byte order.
      {"/CASE/MYDATA/BIG.XY", "/case/MyData/BIG.XY"},
      {"\\CASE\\MYDATA\\NEW.PCT", "/case/MyData/NEW.PCT"},
      // What does not exist stays as written from there on.
      {"/case/mydata/New.Pct", "/case/mydata/New.Pct"},
      {"/case/NoSuch/big.xy", "/case/NoSuch/big.xy"},
      {"/case/mydata/big.xy/more", "/case/mydata/big.xy/more"},
  };
  for (const Case& c : cases) EXPECT_EQ(dos::HostPath(root_ + c.dos), root_ + c.host) << c.dos;
}

// A name looked up in a folder read before is found after the folder
// changed: a new spelling is taken, a removed one is not.
TEST_F(DosFiles, CaseMatchFollowsTheFolder) {
  EXPECT_EQ(dos::HostPath(root_ + "/DATA/LATER.F2D"), root_ + "/Data/LATER.F2D");
  Put("Data/later.f2d", "x");
  EXPECT_EQ(dos::HostPath(root_ + "/DATA/LATER.F2D"), root_ + "/Data/later.f2d");
  // Unchanged for an hour, read, then changed.
  struct timespec past[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (root_ + "/Data").c_str(), past, 0), 0);
  EXPECT_EQ(dos::HostPath(root_ + "/DATA/LATER.F2D"), root_ + "/Data/later.f2d");
  ::unlink((root_ + "/Data/later.f2d").c_str());
  Put("Data/Later.F2d", "y");
  EXPECT_EQ(dos::HostPath(root_ + "/DATA/LATER.F2D"), root_ + "/Data/Later.F2d");
  ::unlink((root_ + "/Data/Later.F2d").c_str());
  EXPECT_EQ(dos::HostPath(root_ + "/DATA/LATER.F2D"), root_ + "/Data/LATER.F2D");
}

// File times are coarse: a folder changed twice within one tick keeps the
// time of the first change. A folder read soon after a change is read again.
TEST_F(DosFiles, CaseMatchSeesChangesWithinOneTimeTick) {
  const std::string data = root_ + "/Data";
  Put("Data/first.xy", "1");
  struct stat st {};
  ASSERT_EQ(::stat(data.c_str(), &st), 0);
  EXPECT_EQ(dos::HostPath(root_ + "/DATA/FIRST.XY"), data + "/first.xy");
  Put("Data/second.xy", "2");
  const struct timespec same[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, data.c_str(), same, 0), 0);
  EXPECT_EQ(dos::HostPath(root_ + "/DATA/SECOND.XY"), data + "/second.xy");
}

// The same reads from a file and from the same bytes given in memory.
TEST(DosText, LinesEndAtCrLfCrOrLfAndCode26EndsTheFile) {
  const std::string data = "one\r\ntwo\nthree\rfour  5.5\r\n  -7 x\x1Atail";
  auto reads = [](dos::TextFile& f) {
    EXPECT_EQ(f.ReadLn(), "one");
    EXPECT_EQ(f.ReadLn(2), "tw");
    EXPECT_EQ(f.ReadLn(), "three");
    EXPECT_EQ(f.ReadToken(), "four");
    Real r = 0;
    EXPECT_EQ(f.ReadReal(r), 0);
    EXPECT_EQ(r, 5.5);
    long i = 0;
    EXPECT_EQ(f.ReadInteger(i), 0);  // across the line end
    EXPECT_EQ(i, -7);
    EXPECT_EQ(f.ReadReal(r), 106);  // "x"
    EXPECT_TRUE(f.Eof());
    EXPECT_EQ(f.ReadReal(r), 0);  // missing at the end: 0, no error
    EXPECT_EQ(r, 0);
    EXPECT_EQ(f.ReadLn(), "");
  };
  char tmpl[] = "/tmp/zerk-txt-XXXXXX";
  int fd = ::mkstemp(tmpl);
  ASSERT_EQ(::write(fd, data.data(), data.size()), static_cast<ssize_t>(data.size()));
  ::close(fd);
  dos::TextFile f;
  f.Assign(tmpl);
  ASSERT_EQ(f.Reset(), 0);
  reads(f);
  f.Close();
  ::unlink(tmpl);

  dos::TextFile m;
  m.ResetFrom(data);
  EXPECT_FALSE(m.Empty());
  reads(m);
  m.Close();
  m.ResetFrom("");
  EXPECT_TRUE(m.Empty());
  EXPECT_TRUE(m.Eof());
}

std::string TempFileWith(const std::string& data) {
  char tmpl[] = "/tmp/zerk-txt-XXXXXX";
  int fd = ::mkstemp(tmpl);
  EXPECT_EQ(::write(fd, data.data(), data.size()), static_cast<ssize_t>(data.size()));
  ::close(fd);
  return tmpl;
}

// A file is read in pieces as the reads go on: numbers, lines and line ends
// that straddle two pieces read as in one.
TEST(DosText, ReadsAcrossItsPieces) {
  const char* const seps[] = {" ", "\r\n", "\t\t", "\n", "   \r\n "};
  std::string data;
  std::vector<std::string> want;
  for (int k = 0; k < 30000; ++k) {
    want.push_back(std::to_string(k * 7919L % 100003));
    data += want.back() + seps[k % 5];
  }
  std::string name = TempFileWith(data);
  dos::TextFile f;
  f.Assign(name);
  ASSERT_EQ(f.Reset(), 0);
  std::vector<std::string> got;
  for (std::string t = f.ReadToken(); !t.empty(); t = f.ReadToken()) got.push_back(t);
  EXPECT_EQ(got, want);
  EXPECT_TRUE(f.Eof());
  f.Close();
  ::unlink(name.c_str());

  // A token longer than 64 characters, across the first piece's end, reads
  // as pieces of 64.
  name = TempFileWith(std::string(4050, ' ') + std::string(150, '7') + " 8");
  f.Assign(name);
  ASSERT_EQ(f.Reset(), 0);
  for (std::size_t n : {64, 64, 22}) EXPECT_EQ(f.ReadToken(), std::string(n, '7'));
  EXPECT_EQ(f.ReadToken(), "8");
  EXPECT_EQ(f.ReadToken(), "");
  f.Close();
  ::unlink(name.c_str());

  // Lines: one ending with CR as the first piece's last byte and LF as the
  // next piece's first; lines longer than a piece; CR and LF alone.
  const char* const ends[] = {"\r\n", "\r", "\n"};
  std::vector<std::string> lines = {std::string(4095, 'a'), "next", std::string(9000, 'b')};
  for (int k = 0; k < 2000; ++k)
    lines.push_back(std::string(static_cast<std::size_t>(k * 37 % 300), 'c') + std::to_string(k));
  data.clear();
  for (std::size_t k = 0; k < lines.size(); ++k) data += lines[k] + (k < 3 ? "\r\n" : ends[k % 3]);
  name = TempFileWith(data);
  f.Assign(name);
  ASSERT_EQ(f.Reset(), 0);
  for (const std::string& l : lines) ASSERT_EQ(f.ReadLn(255), l.substr(0, 255));
  EXPECT_TRUE(f.Eof());
  f.Close();
  ::unlink(name.c_str());
}

// A file is read into one buffer of its size: finding its end does not
// grow the buffer to twice the file (a second copy of it all).
TEST(DosText, ReadsALargeFileIntoOneBufferOfItsSize) {
  const std::size_t size = 48u << 20;
  const std::string name = TempFileWith(std::string(size, '7'));
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    rusage before{}, after{};
    ::getrusage(RUSAGE_SELF, &before);
    dos::TextFile f;
    f.Assign(name);
    int rc = f.Reset() == 0 && f.Rest().size() == size ? 0 : 2;
    ::getrusage(RUSAGE_SELF, &after);
    const long grown_kb = after.ru_maxrss - before.ru_maxrss;
    if (rc == 0 && grown_kb > static_cast<long>(size / 1024 * 3 / 2)) rc = 1;
    ::_exit(rc);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::unlink(name.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the peak grew past 1.5 times the file; 2: not read";
}

TEST(DosText, WritesCrLf) {
  char tmpl[] = "/tmp/zerk-out-XXXXXX";
  ::close(::mkstemp(tmpl));
  dos::TextFile f;
  f.Assign(tmpl);
  ASSERT_EQ(f.Rewrite(), 0);
  f.WriteLn("a");
  f.Write("b");
  f.WriteLn();
  EXPECT_EQ(f.Close(), 0);
  std::ifstream in(tmpl, std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(all, "a\r\nb\r\n");
  ::unlink(tmpl);
}

TEST(DosNames, SplitAndPatterns) {
  std::string d, n, e;
  dos::FSplit("C:\\ZERK\\BIN\\ZERK.EXE", d, n, e);
  EXPECT_EQ(d, "C:\\ZERK\\BIN\\");
  EXPECT_EQ(n, "ZERK");
  EXPECT_EQ(e, ".EXE");
  EXPECT_TRUE(dos::WildMatch("*.XY", "grid.xy"));
  EXPECT_FALSE(dos::WildMatch("*.XY", "grid.xyz"));
  EXPECT_TRUE(dos::WildMatch("G?ID.*", "GRID.F2D"));
  EXPECT_TRUE(dos::Fits83("ANNULUS.F2D"));
  EXPECT_FALSE(dos::Fits83("LONGERNAME.XY"));
  EXPECT_FALSE(dos::Fits83("A B.XY"));
  EXPECT_FALSE(dos::Fits83("TWO.DOTS.XY"));
  EXPECT_EQ(dos::FExpand("/a/b/../c/./d.txt"), "/a/c/d.txt");
}

}  // namespace
