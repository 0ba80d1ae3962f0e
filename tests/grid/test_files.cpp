/*
 * Tests ChkXY and ChkF, the checks that judge the header lines of a grid file (XY) and a function
 * file (F2D). A test writes bytes with Put, names the files in cfg, calls a check and looks at the
 * character returned: 0 is a pass, anything else the key that closed the box, or Enter where no
 * box was shown. The header's values land in the shared cfg and grd, and a refusal replaces the
 * file names in cfg with "?", so tests that call a check repeatedly must set the names again
 * before each call. Boxes are judged by the text on the screens that fe_ collects and by the count
 * of waits.
 */
#include <unistd.h>

#include <fstream>
#include <string>

#include "data_fixture.h"
#include "grid/files.h"
#include "grid/readers.h"
#include "pc/keys.h"

namespace {

using key::ExtendedKey;
using key::Typed;

// Gives each test the same two file names but creates neither file, so a test that puts nothing
// sees them as missing.
class FilesTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    cfg.XYfile = "G.XY";
    cfg.Ffile = "G.F2D";
  }
};

TEST_F(FilesTest, GridHeaders) {
  struct Case {
    std::string bytes;
    bool ok;
    Integer nX, nY;
    const char* message;  // shown on failure
  } cases[] = {
      {"grid\r\n200 80\r\n", true, 200, 80, nullptr},
      {"grid\n  3\n 2 { sizes }\n1 2\n", true, 3, 2, nullptr},
      {"grid\r\n2 2\r\n", true, 2, 2, nullptr},
      // No cell to draw: the sizes are read, the file refused.
      {"only the description\r\n", false, 0, 0, "Неверный формат XY-файла."},
      {"", false, 0, 0, "Неверный формат XY-файла."},
      {"grid\r\n\r\n", false, 0, 0, "Неверный формат XY-файла."},
      {"grid\r\n5 0\r\n", false, 5, 0, "Неверный формат XY-файла."},
      {"grid\r\n2 0\r\n", false, 2, 0, "Неверный формат XY-файла."},
      {"grid\r\n-5 6\r\n", false, -5, 6, "Неверный формат XY-файла."},
      {"grid\r\n2 -16000\r\n", false, 2, -16000, "Неверный формат XY-файла."},
      {"grid\r\n1 2\r\n", false, 1, 2, "Неверный формат XY-файла."},
      {"grid\r\n2 1\r\n", false, 2, 1, "Неверный формат XY-файла."},
      {"grid\r\n0 0\r\n", false, 0, 0, "Неверный формат XY-файла."},
      {"grid\r\n-200 -80\r\n", false, -200, -80, "Неверный формат XY-файла."},
      {"grid\r\n161 100\r\n", false, 161, 100, "Слишком большой XY-файл"},
      {"grid\r\n300 300\r\n", false, 300, 300, "Слишком большой XY-файл"},
      {"grid\r\n3,5 2\r\n", false, 0, 0, "Неверный формат XY-файла."},
      {"grid\r\n3 x\r\n", false, 3, 0, "Неверный формат XY-файла."},
  };
  // 200 x 80 = 16000 nodes pass while 161 x 100 = 16100 are too many. The signs are judged apart
  // from the product: -200 x -80 is also 16000, yet it is malformed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    fe_->screens.clear();
    // Zeroed so that sizes left from the row before cannot pass for sizes read: "3,5 2" must leave
    // nX at 0, while "3 x" has already stored 3 when it fails.
    grd.nX = grd.nY = 0;
    cfg.XYfile = "G.XY";
    cfg.Ffile = "G.F2D";
    Put("G.XY", c.bytes);
    char r = ChkXY(true, 1);
    EXPECT_EQ(r == 0, c.ok);
    EXPECT_EQ(grd.nX, c.nX);
    if (c.ok) {
      EXPECT_EQ(grd.nY, c.nY);
    }
    EXPECT_EQ(cfg.XYfile, c.ok ? "G.XY" : "?");
    EXPECT_EQ(cfg.Ffile, c.ok ? "G.F2D" : "?");
    EXPECT_EQ(Waits(), c.ok ? 0 : 1);
    if (!c.ok) {
      EXPECT_TRUE(Shown(c.message));
    }
  }
}

// Bytes the process has read from files so far; -1 where the system does
// not count them.
long BytesRead() {
  // Each line of this file is a name and a number. rchar counts the bytes asked for through read
  // calls, cached or not, so a repeated run gives a like count. If the file cannot be opened, the
  // loop ends at once and -1 is returned.
  std::ifstream io("/proc/self/io");
  std::string key;
  long value = -1;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

// The checks judge the first lines: they read those and leave the records
// unread, however large the file.
TEST_F(FilesTest, ChecksReadOnlyTheHeaders) {
  // A record is 34 bytes, so 29412 of them make 1000008 bytes, ten times the limit tested below;
  // reading either file whole would break it.
  std::string records;
  while (records.size() < 1000000) records += "1.2345678E+0000 -2.3456789E+0001\r\n";
  Put("G.XY", "grid\r\n200 80\r\n" + records);
  Put("G.F2D", "values\r\n1\r\ng.xy\r\n" + records);
  if (BytesRead() < 0) GTEST_SKIP() << "no read counts in /proc/self/io";
  const long before = BytesRead();
  EXPECT_EQ(ChkXY(true, 1), 0);
  EXPECT_EQ(ChkF(true, 1), 0);
  // The margin leaves room for buffered reads of both headers and for the reading of /proc/self/io
  // itself.
  EXPECT_LT(BytesRead() - before, 100000);
}

// An arrow key closes a box with character 0 and leaves its scan code for
// the next read; the check must still refuse the file.
// A file larger than any file of grd.MaxNodes records can be is refused
// before it is read (a sparse file of gigabytes would be read whole): the
// grid as too large, the function file as malformed. The bound follows
// grd.MaxNodes.
TEST_F(FilesTest, FilesLargerThanTheirFormatAreRefusedUnread) {
  // The bound is inclusive: a file of exactly this many bytes passes and one byte more is refused.
  // The last row shows that the same lengths pass once grd.MaxNodes is doubled.
  const std::size_t most = GridFileBytesMax(kMaxNodes);
  struct Case {
    std::size_t xy_size, f_size;  // the files' lengths (the header, then zeros)
    long long nodes;              // grd.MaxNodes
    const char* message;          // nullptr: both files pass
  } cases[] = {
      {most, most, kMaxNodes, nullptr},
      {most + 1, 100, kMaxNodes, "Слишком большой XY-файл"},
      {100, most + 1, kMaxNodes, "Неверный формат F2D-файла."},
      {most + 1, most + 1, 2 * kMaxNodes, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.xy_size) + " " + std::to_string(c.f_size));
    fe_->screens.clear();
    Put("G.XY", "grid\r\n3 3\r\n");
    Put("G.F2D", "values\r\n1\r\nG.XY\r\n");
    // Extending a file with truncate adds zeros without writing them, so the header stays in front
    // and the huge file takes almost no disk space.
    ASSERT_EQ(::truncate((dir_ + "/G.XY").c_str(), static_cast<off_t>(c.xy_size)), 0);
    ASSERT_EQ(::truncate((dir_ + "/G.F2D").c_str(), static_cast<off_t>(c.f_size)), 0);
    grd.MaxNodes = c.nodes;
    cfg.XYfile = "G.XY";
    cfg.Ffile = "G.F2D";
    const long before = BytesRead();
    // ChkF runs only if the grid passed, so the message looked for comes from the first check that
    // refuses.
    const bool passed = ChkXY(true, 2) == 0 && ChkF(true, 2) == 0;
    EXPECT_EQ(passed, c.message == nullptr);
    if (c.message != nullptr) {
      EXPECT_TRUE(Shown(c.message));
      if (before >= 0) {
        EXPECT_LT(BytesRead() - before, 100000);
      }
    }
  }
}

TEST_F(FilesTest, BoxClosedByAnExtendedKeyStillRefuses) {
  struct Case {
    const char* xy;  // nullptr: no grid file
    const char* f;   // nullptr: no function file; "" : ChkXY only
    const char* message;
  } cases[] = {
      {nullptr, "", "или XY-файла"},
      {"grid\r\n3,5 2\r\n", "", "Неверный формат XY-файла."},
      {"grid\r\n161 100\r\n", "", "Слишком большой XY-файл"},
      {"grid\r\n2 2\r\n", nullptr, "Нет F2D-файла с установленным именем."},
      {"grid\r\n2 2\r\n", "f\r\n1\r\nOTHER.XY\r\n", "или неверный формат F2D-файла."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    fe_->screens.clear();
    // Files of the row before would otherwise still be there, and the rows for missing files would
    // find them.
    std::filesystem::remove(dir_ + "/G.XY");
    std::filesystem::remove(dir_ + "/G.F2D");
    if (c.xy != nullptr) Put("G.XY", c.xy);
    if (c.f != nullptr && *c.f != 0) Put("G.F2D", c.f);
    cfg.XYfile = "G.XY";
    cfg.Ffile = "G.F2D";
    pc::M().kbd.scan_pending = false;
    // The key arrives as character 0, which is also the checks' answer for a pass. A refusal must
    // therefore turn it into Enter, or the caller would take the file as good.
    fe_->keys.push_back(ExtendedKey(key::kDown));
    const char r = c.f != nullptr && *c.f == 0 ? ChkXY(true, 2) : ChkF(true, 2);
    EXPECT_EQ(r, key::kEnter);
    EXPECT_TRUE(Shown(c.message));
    EXPECT_EQ(cfg.Ffile, "?");
    EXPECT_TRUE(pc::M().kbd.scan_pending);  // the arrow's code waits for the caller
    EXPECT_EQ(pc::M().kbd.pending_scan, 80);
  }
}

TEST_F(FilesTest, TooLargeGridIsAlwaysAnErrorBox) {
  Put("G.XY", "grid\r\n161 100\r\n");
  // With the same second argument, 1, ChkF heads its box for a missing file as a warning; a grid
  // that is too large gets the error heading regardless.
  fe_->keys = {Typed('q')};
  EXPECT_EQ(ChkXY(true, 1), 'q');
  EXPECT_TRUE(Shown("ОШИБКА!"));
}

TEST_F(FilesTest, LongDescriptionIsCutToSixtyCharacters) {
  Put("G.XY", std::string(70, 'd') + "\r\n4 5\r\n");
  // The ten characters past the sixtieth must be skipped with their line, or they would be read as
  // the sizes.
  EXPECT_EQ(ChkXY(false, 2), 0);
  EXPECT_EQ(grd.InfoStr, std::string(60, 'd'));
  EXPECT_EQ(grd.nY, 5);
}

TEST_F(FilesTest, MissingGridFile) {
  fe_->keys = {Typed('k')};
  EXPECT_EQ(ChkXY(true, 2), 'k');
  EXPECT_TRUE(Shown("или XY-файла"));
  EXPECT_EQ(cfg.XYfile, "?");
  EXPECT_EQ(cfg.Ffile, "?");
  EXPECT_EQ(ts.BkColor, 11);
  EXPECT_EQ(ts.TxtColor, 4);
  cfg.XYfile = "G.XY";
  EXPECT_EQ(ChkXY(false, 2), key::kEnter);
  // Still the one wait of the first call: with false the refusal shows no box and answers Enter by
  // itself.
  EXPECT_EQ(Waits(), 1);
}

TEST_F(FilesTest, SizeBeyondSixteenBitsIsARunTimeFailure) {
  // Integer is signed, 16 bits, so its largest value is 32767. 40000 fails while being read,
  // before any judgement of the grid's size, and it throws instead of showing a box.
  Put("G.XY", "grid\r\n40000 1\r\n");
  EXPECT_THROW(ChkXY(true, 2), RunError);
}

TEST_F(FilesTest, GridFileFoundWithoutRegardToCase) {
  Put("g.xy", "grid\r\n2 2\r\n");
  EXPECT_EQ(ChkXY(false, 2), 0);
}

TEST_F(FilesTest, FunctionHeaders) {
  struct Case {
    std::string bytes;
    bool ok;
    Byte type;
  } cases[] = {
      {"f\r\n1\r\nG.XY\r\n", true, 1},
      {"f\r\n2\r\n   g.xy  \r\n", true, 2},
      {"f\n2\ng.xy\n", true, 2},
      {"f\r\n3\r\nG.XY\r\n", true, 3},  // judged by the loader
      {"f\r\n1\r\nOTHER.XY\r\n", false, 1},
      {"f\r\n1\r\nG.XYZ\r\n", false, 1},
      {"f\r\nx\r\nG.XY\r\n", false, 0},
      {"f\r\n1\r\n", false, 1},
  };
  // No grid file exists here, so ChkF goes by the name in the third line alone. Case and
  // surrounding blanks do not matter, but the whole name must match: G.XYZ is refused for G.XY.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    fe_->screens.clear();
    cfg.Ftype = 0;
    cfg.Ffile = "G.F2D";
    Put("G.F2D", c.bytes);
    char r = ChkF(true, 2);
    EXPECT_EQ(r == 0, c.ok);
    // The type is stored before the grid's name is judged, so a file refused for its name still
    // leaves its type here.
    EXPECT_EQ(cfg.Ftype, c.type);
    EXPECT_EQ(cfg.Ffile, c.ok ? "G.F2D" : "?");
    EXPECT_EQ(cfg.XYfile, "G.XY");
    EXPECT_EQ(grd.InfoStrF, "f");
    if (!c.ok) {
      EXPECT_TRUE(Shown("или неверный формат F2D-файла."));
    }
  }
}

TEST_F(FilesTest, MissingFunctionFile) {
  EXPECT_EQ(ChkF(false, 2), key::kEnter);
  EXPECT_EQ(cfg.Ffile, "?");
  EXPECT_EQ(Waits(), 0);
  cfg.Ffile = "G.F2D";
  ChkF(true, 1);
  EXPECT_TRUE(Shown("Нет F2D-файла с установленным именем."));
  EXPECT_TRUE(Shown("ПРЕДУПРЕЖДЕНИЕ!"));
}

TEST_F(FilesTest, TypeBeyondAByteIsARunTimeFailure) {
  // A Byte holds 0 to 255, so 256 is the first value that fails.
  Put("G.F2D", "f\r\n256\r\nG.XY\r\n");
  EXPECT_THROW(ChkF(true, 2), RunError);
}

TEST_F(FilesTest, EmptyDirectoryMeansTheNameAlone) {
  cfg.dir = "";
  EXPECT_EQ(DataPath("A.XY"), "A.XY");
  cfg.dir = "C:\\DATA";
  EXPECT_EQ(DataPath("A.XY"), "C:\\DATA\\A.XY");
}

}  // namespace
