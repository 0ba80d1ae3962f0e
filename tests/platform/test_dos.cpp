/*
 * Checks the DOS-style file layer against real files on the host. The fixture builds a small tree
 * with names in mixed case, and its tests look those names up through DOS paths, open them for
 * their error codes and search them by pattern. The text tests write raw bytes and read them
 * through TextFile, or the other way round, to pin down line ends and number parsing. The last
 * test works on name strings alone and needs no files.
 */
#include "platform/dos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace {

class DosFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/zerk-dos-XXXXXX";
    // Each test gets a new folder, so files that one test adds cannot change what another finds.
    root_ = ::mkdtemp(tmpl);
    ::mkdir((root_ + "/Data").c_str(), 0755);
    Put("Data/Grid.xy", "a");
    Put("Data/sample.f2d", "b");
    // This name and the next match *.XY but break the 8.3 form, one with a ten-letter base and one
    // with a second dot. Together with the sub.xy folder they are what a search must leave out.
    Put("Data/longername.xy", "c");
    Put("Data/two.dots.xy", "d");
    ::mkdir((root_ + "/Data/sub.xy").c_str(), 0755);
  }
  void TearDown() override { std::system(("rm -rf " + root_).c_str()); }
  // The folder in rel must exist already: ofstream creates none, and a failed open goes unnoticed
  // here.
  void Put(const std::string& rel, const std::string& content) {
    std::ofstream(root_ + "/" + rel, std::ios::binary) << content;
  }
  std::string root_;
};

TEST_F(DosFiles, PathsMatchWithoutCaseAndEitherSeparator) {
  EXPECT_EQ(dos::HostPath("C:" + root_ + "\\DATA\\GRID.XY"), root_ + "/Data/Grid.xy");
  EXPECT_EQ(dos::HostPath(root_ + "/data//Sample.F2D"), root_ + "/Data/sample.f2d");
  // No such file exists, so the folder still resolves to Data while the last name stays as given.
  EXPECT_EQ(dos::HostPath(root_ + "\\DATA\\NEW.PCT"), root_ + "/Data/NEW.PCT");
}

TEST_F(DosFiles, OpensReportDosCodes) {
  dos::TextFile f;
  f.Assign(root_ + "\\DATA\\NONE.XY");
  // A missing file in an existing folder gives 2; a missing folder gives 3, for reading and
  // writing alike.
  EXPECT_EQ(f.Reset(), 2);
  f.Assign(root_ + "\\NODIR\\GRID.XY");
  EXPECT_EQ(f.Reset(), 3);
  f.Assign(root_ + "\\NODIR\\OUT.TXT");
  EXPECT_EQ(f.Rewrite(), 3);
  f.Assign(root_ + "\\DATA\\GRID.XY");
  EXPECT_EQ(f.Reset(), 0);
}

TEST_F(DosFiles, FindDeliversSorted83NamesInUpperCase) {
  dos::SearchRec s;
  std::vector<std::string> names;
  // Both search calls report through the shared dos::DosError, so no other call that sets it may
  // come between them and the loop's test.
  for (dos::FindFirst(root_ + "\\DATA\\*.XY", 0x20, s); dos::DosError == 0; dos::FindNext(s)) names.push_back(s.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"GRID.XY"}));
  dos::FindFirst(root_ + "\\MISSING\\*.XY", 0x20, s);
  EXPECT_NE(dos::DosError, 0);
}

// An exact match wins over a name that differs in case only; a directory
// opened as a file is "access denied"; the search sorts what it finds.
TEST_F(DosFiles, ExactNamesFirstDirectoriesDeniedNamesSorted) {
  Put("Data/GRID.XY", "e");
  Put("Data/zeta.xy", "f");
  Put("Data/Alpha.XY", "g");
  EXPECT_EQ(dos::HostPath(root_ + "\\DATA\\GRID.XY"), root_ + "/Data/GRID.XY");
  EXPECT_EQ(dos::HostPath(root_ + "\\DATA\\Grid.xy"), root_ + "/Data/Grid.xy");
  // Neither spelling is exact here; GRID.XY sorts before Grid.xy because capitals have lower byte
  // values.
  EXPECT_EQ(dos::HostPath(root_ + "\\DATA\\grid.XY"), root_ + "/Data/GRID.XY");  // first in name order
  dos::TextFile f;
  f.Assign(root_ + "\\DATA\\SUB.XY");
  EXPECT_EQ(f.Reset(), 5);
  EXPECT_EQ(f.Rewrite(), 5);
  dos::SearchRec s;
  std::vector<std::string> names;
  for (dos::FindFirst(root_ + "\\DATA\\*.XY", 0x20, s); dos::DosError == 0; dos::FindNext(s)) names.push_back(s.Name);
  // Grid.xy and GRID.XY both exist by now, yet the upper-case name is delivered once.
  EXPECT_EQ(names, (std::vector<std::string>{"ALPHA.XY", "GRID.XY", "ZETA.XY"}));
}

// Folders the system named come as UTF-8 bytes and are used as they are;
// names from the program's own texts are CP866 and are converted; either
// form still matches without regard to ASCII case.
TEST_F(DosFiles, HostBytesAndCp866NamesBothFindTheirFolder) {
  ::mkdir((root_ + "/caf\xc3\xa9").c_str(), 0755);       // "café" as the system names it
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
  // The last case mixes both forms in one path: the UTF-8 folder is kept while the CP866 file
  // name, which does not exist yet, is converted, so the form is settled for each part of the
  // path.
  for (const Case& c : cases) EXPECT_EQ(dos::HostPath(c.dos), c.host) << c.dos;
  dos::TextFile f;
  f.Assign(root_ + "/caf\xc3\xa9\\config.zrk");
  EXPECT_EQ(f.Reset(), 0);
}

TEST(DosText, LinesEndAtCrLfCrOrLfAndCode26EndsTheFile) {
  char tmpl[] = "/tmp/zerk-txt-XXXXXX";
  int fd = ::mkstemp(tmpl);
  const char data[] = "one\r\ntwo\nthree\rfour  5.5\r\n  -7 x\x1Atail";
  ASSERT_EQ(::write(fd, data, sizeof data - 1), static_cast<ssize_t>(sizeof data - 1));
  ::close(fd);
  dos::TextFile f;
  f.Assign(tmpl);
  ASSERT_EQ(f.Reset(), 0);
  EXPECT_EQ(f.ReadLn(), "one");
  // The limit cuts "two" to "tw" and the rest of the line is dropped, as the next read starts at
  // "three".
  EXPECT_EQ(f.ReadLn(2), "tw");
  EXPECT_EQ(f.ReadLn(), "three");
  EXPECT_EQ(f.ReadToken(), "four");
  Real r = 0;
  EXPECT_EQ(f.ReadReal(r), 0);
  EXPECT_EQ(r, 5.5);
  long i = 0;
  EXPECT_EQ(f.ReadInteger(i), 0);  // across the line end
  EXPECT_EQ(i, -7);
  // The bad token is consumed along with the error, which leaves the reader at code 26; "tail"
  // behind it is never seen.
  EXPECT_EQ(f.ReadReal(r), 106);  // "x"
  EXPECT_TRUE(f.Eof());
  EXPECT_EQ(f.ReadReal(r), 0);  // missing at the end: 0, no error
  EXPECT_EQ(r, 0);
  EXPECT_EQ(f.ReadLn(), "");
  f.Close();
  ::unlink(tmpl);
}

TEST(DosText, WritesCrLf) {
  char tmpl[] = "/tmp/zerk-out-XXXXXX";
  ::close(::mkstemp(tmpl));
  dos::TextFile f;
  f.Assign(tmpl);
  ASSERT_EQ(f.Rewrite(), 0);
  f.WriteLn("a");
  f.Write("b");
  // Without text it only ends the line that Write began, which gives "b\r\n".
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
  // The pattern has to cover the whole name, so the extra "z" is enough to fail.
  EXPECT_FALSE(dos::WildMatch("*.XY", "grid.xyz"));
  EXPECT_TRUE(dos::WildMatch("G?ID.*", "GRID.F2D"));
  EXPECT_TRUE(dos::Fits83("ANNULUS.F2D"));
  EXPECT_FALSE(dos::Fits83("LONGERNAME.XY"));
  EXPECT_FALSE(dos::Fits83("A B.XY"));
  EXPECT_FALSE(dos::Fits83("TWO.DOTS.XY"));
  // The ".." removes "b" and the "." vanishes.
  EXPECT_EQ(dos::FExpand("/a/b/../c/./d.txt"), "/a/c/d.txt");
}

}  // namespace
