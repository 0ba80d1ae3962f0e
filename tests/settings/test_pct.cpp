/*
 * Checks how the program's settings are written to a PCT text file and read back: 17 lines of
 * fixed meaning, then a section of contour levels. The fixture fills the global records cfg, lev
 * and trf with known values and builds the matching lines, so a test can compare written bytes or
 * replace one line and read the result. Reading is tried at two depths: ReadPCTSettings fills the
 * records passed to it, while ReadPCT loads the file named in cfg.PCTfile into the globals and
 * tests the grid and function files it names. CheckPCTFile judges a file in words and leaves the
 * globals alone. The last tests queue keys first and then run the SavePCT dialogue on them.
 */
#include <unistd.h>

#include "core/cp866.h"
#include "data_fixture.h"
#include "dos/dos.h"
#include "model/levels.h"
#include "pc/keys.h"
#include "settings/pct.h"
#include "text_toolkit/strutil.h"

namespace {

// Gives an owned string, so that word constants and CP866 literals can go into the line vectors
// and be compared with string fields.
std::string S(std::string_view v) { return std::string(v); }

class PctTest : public DataTest {
 protected:
  void SetUp() override {
    // Runs first, so that nothing the base sets up can overwrite the values below.
    DataTest::SetUp();
    cfg.Drv = "VGA";
    cfg.Scl = 1.5;
    cfg.XYfile = "ANNULUS.XY";
    cfg.Ffile = "ANNULUS.F2D";
    cfg.Stl = words::kIsolines;
    cfg.Grd = words::kOn;
    cfg.ScPr = words::kPrinter;
    lev.nISO = 3;
    lev.mnLv = "-1";
    lev.mxLv = "AUTO";
    lev.zrLv = "0.5";
    // Has more digits than the file keeps: it is written as 1.235E+0002 and comes back as 123.5.
    // The next value, 0.415, fits in four digits and survives unchanged.
    trf.sl = 123.456789;
    trf.sf = 0.415;
    trf.Op = {-12, 340};
  }
  // A grid and a function file that pass their checks.
  void PutData() {
    // A 2 by 2 grid with its four nodes. The function file refers to this grid by name and ends
    // with one value per node, so the two have to be changed together.
    Put("ANNULUS.XY", CrLf({"annulus", "2 2", "0 0", "0 1", "1 0", "1 1"}));
    Put("ANNULUS.F2D", CrLf({"f", "1", "annulus.xy", "1", "2", "3", "4"}));
  }
  // The lines of a PCT file with the values of SetUp.
  std::vector<std::string> Lines() const {
    // The index here is the file's line number less one, and the tests replace lines by it: 1
    // directory, 2 driver, 3 stretch, 4 and 5 file names, 6 style, 7 grid, 8 level count, 12 to 15
    // scales and placement, 16 output medium. The level section is then pushed as index 17. The
    // last line mixes Latin and Cyrillic letters that look alike, so retyping it in one alphabet
    // would break the byte comparison.
    return {S("    ****  PCT-файл для программы ZERK ****"_866),
            dir_ + S("   { Директория для граф.файлов }"_866),
            S("VGA   { Устанавливаемый граф.драйвер }"_866),
            S(" 1.500E+0000   { Экранный масштаб по вертикали }"_866),
            S("ANNULUS.XY   { Имя файла с данными о сетке }"_866),
            S("ANNULUS.F2D   { Имя файла с данными о функции }"_866),
            S("ИЗОЛИНИИ   { Стиль изображения }"_866),
            S("ВКЛ.   { Изображать или не изображать сетку }"_866),
            S("3   { Кол-во изолиний }"_866),
            S("-1   { Минимальный уровень }"_866),
            S("AUTO   { Максимальный уровень }"_866),
            S("0.5   { Нулевой уровень }"_866),
            S(" 1.235E+0002   { Общий относительный масштаб }"_866),
            S(" 4.150E-0001   { Относительный масштаб по вертикали }"_866),
            S("-12   { Положение по X }"_866),
            S("340   { Положение по Y }"_866),
            S("HA ПPИHTEP   { Kудa будeт вывoд изoбpaжeния }"_866)};
  }
  static std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
  }
  // The reader on these lines and the line of levels not edited by hand.
  static int ReadLines(std::vector<std::string> lines, SettingsState& c, LevelState& l, TransformState& t) {
    // The vector is the function's own copy, so the caller's lines do not gain this entry.
    lines.push_back(S(words::kNotEdited));
    dos::TextFile f;
    f.ResetFrom(Join(lines));
    return ReadPCTSettings(f, c, l, t);
  }
};

TEST_F(PctTest, ByteImageWithoutEditedLevels) {
  WritePCT(dir_ + "/T.PCT");
  std::vector<std::string> lines = Lines();
  lines.push_back(S(words::kNotEdited));
  EXPECT_EQ(Get("T.PCT"), Join(lines));
}

TEST_F(PctTest, ByteImageWithEditedLevels) {
  lev.EditIso = words::kEdited;
  // Levels are written with seven significant digits, against four for the scales: this one
  // becomes 1.234568E+0002, with a blank where a minus sign would stand.
  lev.LevISO[1] = 123.456789;
  lev.LevISO[2] = -0.5;
  lev.LevISO[3] = 0;
  lev.LevISO[4] = 77;  // past nISO: not written
  WritePCT(dir_ + "/T.PCT");
  std::vector<std::string> lines = Lines();
  for (const char* l : {"ИЗОЛИНИИ:", " 1.234568E+0002", "-5.000000E-0001", " 0.000000E+0000"})
    lines.push_back(S(cp866::FromUtf8(l)));
  EXPECT_EQ(Get("T.PCT"), Join(lines));
}

// The reader on bytes fills the records it is given and nothing else.
TEST_F(PctTest, ReaderOnBytesFillsTheGivenRecords) {
  std::vector<std::string> lines = Lines();
  lines.push_back(S(words::kEdited));
  // The reader is not tied to the writer's fixed layout: short forms are accepted, and 3E+0002
  // gives 300.
  for (const char* l : {"1.5", "-2", "3E+0002"}) lines.emplace_back(l);
  const SettingsState before = cfg;
  SettingsState c;
  LevelState l;
  TransformState t;
  dos::TextFile f;
  f.ResetFrom(Join(lines));
  ASSERT_EQ(ReadPCTSettings(f, c, l, t), 0);
  // The directory comes back in capitals, whatever its case in the file.
  EXPECT_EQ(c.dir, StUpCase(dir_));
  EXPECT_EQ(c.Drv, "VGA");
  EXPECT_EQ(c.Scl, 1.5);
  EXPECT_EQ(c.XYfile, "ANNULUS.XY");
  EXPECT_EQ(c.Ffile, "ANNULUS.F2D");
  EXPECT_EQ(c.Stl, S(words::kIsolines));
  EXPECT_EQ(c.Grd, S(words::kOn));
  EXPECT_EQ(l.nISO, 3);
  EXPECT_EQ(l.mnLv, "-1");
  EXPECT_EQ(l.mxLv, "AUTO");
  EXPECT_EQ(l.zrLv, "0.5");
  EXPECT_EQ(t.sl, 123.5);
  EXPECT_EQ(t.sf, 0.415);
  EXPECT_EQ(t.Op.X, -12);
  EXPECT_EQ(t.Op.Y, 340);
  EXPECT_EQ(c.ScPr, S(words::kPrinter));
  EXPECT_EQ(l.EditIso, S(words::kEdited));
  EXPECT_EQ(l.LevISO[1], 1.5);
  EXPECT_EQ(l.LevISO[2], -2);
  EXPECT_EQ(l.LevISO[3], 300);
  EXPECT_EQ(cfg.dir, before.dir);  // the program's settings untouched
  EXPECT_EQ(cfg.Drv, before.Drv);
}

// What the command line's task must be: read whole (no value past the end,
// no malformed number) and sound (values the program writes); the settings
// are not touched.
TEST_F(PctTest, TaskCheckTellsWhatIsWrong) {
  auto with = [this](std::size_t line, const std::string& text) {
    std::vector<std::string> lines = Lines();
    lines.push_back(S(words::kNotEdited));
    lines[line] = text;
    return Join(lines);
  };
  // Index 8 promises three levels and two follow, so the file as it stands ends too early;
  // appending "3" as a further line makes it sound.
  std::vector<std::string> edited = Lines();
  edited.push_back(S(words::kEdited));
  for (const char* l : {"1.5", "-2"}) edited.emplace_back(l);  // 3 levels announced
  struct Case {
    std::string bytes;
    const char* problem;  // "" when sound
  } cases[] = {
      {with(17, S(words::kNotEdited)), ""},
      {Join(edited) + "3\r\n", ""},
      {Join(edited), "it ends before its last value"},
      {Join(Lines()), "it ends before its last value"},
      {"# ZERK\r\n\r\nThe plotter\r\nof isolines\r\n", "a malformed number"},
      {with(8, "70000"), "a value out of range (run-time error 201)"},
      {with(2, ""), "no graphics driver on line 3"},
      {with(3, "-1"), "no vertical stretch from 0 to 1000 on line 4"},
      {with(6, "LINES"), "no picture style on line 7"},
      {with(7, "YES"), "no grid setting on line 8"},
      {with(16, "PAPER"), "no output medium on line 17"},
      {with(17, "ISOLINES"), "no level section on line 18"},
  };
  const SettingsState before = cfg;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    Put("T.PCT", c.bytes);
    EXPECT_EQ(CheckPCTFile(dir_ + "/T.PCT"), c.problem);
  }
  EXPECT_EQ(CheckPCTFile(dir_ + "/NONE.PCT"), "file not found");
  EXPECT_EQ(cfg.Drv, before.Drv);
  EXPECT_EQ(cfg.Scl, before.Scl);
  // The check reports through its return value alone; no message box waited for a key.
  EXPECT_EQ(Waits(), 0);
}

// A file larger than a task can be is refused unread, as a file that cannot
// be opened: error 14, the settings as they were.
TEST_F(PctTest, FileLargerThanATaskIsErrorFourteen) {
  std::vector<std::string> lines = Lines();
  // Differs from the VGA of SetUp, so reading the file by mistake would show in cfg.Drv.
  lines[2] = "EGA";
  lines.push_back(S(words::kNotEdited));
  Put("BIG.PCT", Join(lines));
  // Lengthens the file to one byte past the limit. Its beginning is still a sound task, so nothing
  // but the size can cause the refusal.
  ASSERT_EQ(::truncate((dir_ + "/BIG.PCT").c_str(), static_cast<off_t>(kPCTBytesMax + 1)), 0);
  cfg.PCTfile = "BIG.PCT";
  ReadPCT();
  EXPECT_TRUE(Shown("Неверный формат PCT-файла"));
  EXPECT_EQ(cfg.Drv, "VGA");
  EXPECT_EQ(CheckPCTFile(dir_ + "/BIG.PCT"), "larger than a picture task can be");
}

// After a malformed number every later value reads as "" or 0.
TEST_F(PctTest, ReaderAfterAMalformedNumberReadsNothingMore) {
  std::vector<std::string> lines = Lines();
  lines[12] = "1,5   { comma }";  // sl
  lines.push_back(S(words::kNotEdited));
  SettingsState c;
  LevelState l;
  TransformState t;
  // Not zero on purpose: the 0 expected below proves that the reader stores 0 after the fault and
  // does not just skip the field.
  t.sf = 9;
  dos::TextFile f;
  f.ResetFrom(Join(lines));
  EXPECT_EQ(ReadPCTSettings(f, c, l, t), kErrInvalidNumber);
  EXPECT_EQ(l.zrLv, "0.5");  // read before it
  EXPECT_EQ(t.sl, 0);
  EXPECT_EQ(t.sf, 0);
  EXPECT_EQ(t.Op.X, 0);
  EXPECT_EQ(c.ScPr, "");
  EXPECT_EQ(l.EditIso, "");

  // An edited table of more than 100 levels cannot be held.
  lines = Lines();
  lines[8] = "101";
  lines.push_back(S(words::kEdited));
  f.ResetFrom(Join(lines));
  // A range failure is thrown, whereas a malformed number is returned as a code. The catch is
  // written out to check the code as well as the type.
  try {
    ReadPCTSettings(f, c, l, t);
    ADD_FAILURE() << "no failure";
  } catch (const RunError& e) {
    EXPECT_EQ(e.code, kErrRange);
  }
}

// A stretch of 0 would leave no picture to place: the default instead. Only
// the stretch: the placement read with it stays as it is.
TEST_F(PctTest, ZeroStretchReadsAsTheDefault) {
  std::vector<std::string> lines = Lines();
  lines[3] = S(" 0.000E+0000   { Экранный масштаб по вертикали }"_866);
  SettingsState c;
  LevelState l;
  TransformState t;
  EXPECT_EQ(ReadLines(lines, c, l, t), 0);
  EXPECT_EQ(c.Scl, 1.0);
  EXPECT_EQ(t.sf, 0.415);
  EXPECT_EQ(t.Op.Y, 340);
}

// An empty line where a number is due: the number is taken from the next
// line and the rest is read one line off, so that the reading fails further
// on. The fault is put on the empty line; a malformed number without an
// empty line before it keeps its own.
TEST_F(PctTest, FaultIsOnTheEmptyLineWhereANumberWasDue) {
  struct Case {
    std::size_t emptied;  // 0-based, the line number less one
    const char* malformed;
    long line;
  } cases[] = {{3, "", 4}, {8, "", 9}, {12, "", 13}, {13, "", 14}, {14, "", 15}, {15, "", 16}, {12, "1,5", 13}};
  for (const Case& c : cases) {
    std::vector<std::string> lines = Lines();
    lines[c.emptied] = c.malformed;
    SettingsState st;
    LevelState l;
    TransformState t;
    // The fault record is global, so one left by the previous case could pass for this one's.
    dos::fs.LastReadFault.Clear();
    EXPECT_EQ(ReadLines(lines, st, l, t), kErrInvalidNumber) << c.emptied;
    EXPECT_EQ(dos::fs.LastReadFault.line, c.line) << c.emptied;
    EXPECT_EQ(dos::fs.LastReadFault.token, c.malformed) << c.emptied;
  }
}

// Writing has a side effect: with grdOn set, WritePCT changes cfg.Stl itself, so the isoline style
// from SetUp is gone from the global as well as from the file.
TEST_F(PctTest, GridOnlyPictureIsStoredAsGridStyle) {
  cfg.grdOn = 1;
  WritePCT(dir_ + "/T.PCT");
  EXPECT_EQ(cfg.Stl, S(words::kGrid));
  EXPECT_NE(Get("T.PCT").find(S("\r\nСЕТКА   { Стиль изображения }\r\n"_866)), std::string::npos);
}

TEST_F(PctTest, RoundTripRestoresEverySetting) {
  PutData();
  lev.EditIso = words::kEdited;
  // One third is cut to 0.3333333 by the seven digits, 2 is exact, and 1e-7 tries a negative
  // exponent.
  lev.LevISO[1] = 1.0 / 3;
  lev.LevISO[2] = 2;
  lev.LevISO[3] = 1e-7;
  const SettingsState c = cfg;
  const LevelState l = lev;
  const TransformState t = trf;
  cfg.PCTfile = "ROUND.PCT";
  WritePCT(PCTPath(cfg.PCTfile));
  ResetProgramState();
  // ReadPCT looks for the file by cfg.PCTfile, so the name and the data directory are set again
  // after the reset.
  cfg.dir = c.dir;
  cfg.PCTfile = "ROUND.PCT";
  ReadPCT();
  EXPECT_EQ(Waits(), 0);
  EXPECT_EQ(cfg.dir, StUpCase(c.dir));
  EXPECT_EQ(cfg.Drv, c.Drv);
  EXPECT_EQ(cfg.Scl, c.Scl);
  EXPECT_EQ(cfg.XYfile, c.XYfile);
  EXPECT_EQ(cfg.Ffile, c.Ffile);
  EXPECT_EQ(cfg.Stl, c.Stl);
  EXPECT_EQ(cfg.Grd, c.Grd);
  EXPECT_EQ(cfg.ScPr, c.ScPr);
  EXPECT_EQ(lev.nISO, l.nISO);
  EXPECT_EQ(lev.mnLv, l.mnLv);
  EXPECT_EQ(lev.mxLv, l.mxLv);
  EXPECT_EQ(lev.zrLv, l.zrLv);
  EXPECT_EQ(lev.EditIso, l.EditIso);
  EXPECT_EQ(lev.nISOmax, 36);
  EXPECT_DOUBLE_EQ(trf.sl, 123.5);  // four significant digits
  EXPECT_DOUBLE_EQ(trf.sf, t.sf);
  EXPECT_EQ(trf.Op.X, t.Op.X);
  EXPECT_EQ(trf.Op.Y, t.Op.Y);
  EXPECT_DOUBLE_EQ(lev.LevISO[1], 0.3333333);  // seven
  EXPECT_DOUBLE_EQ(lev.LevISO[2], 2);
  EXPECT_DOUBLE_EQ(lev.LevISO[3], 1e-7);
  EXPECT_EQ(cfg.SavePos, S(words::kYes));
}

TEST_F(PctTest, ReaderCutsNamesAndReplacesAnEmptyDirectory) {
  PutData();
  std::vector<std::string> lines = Lines();
  lines[1] = "   { empty }";
  // A name ends at the first blank and is put in capitals, so this still finds ANNULUS.XY.
  lines[4] = "annulus.xy  and more";
  lines[5] = "ANNULUS.F2DXYZ";
  lines.push_back(S(words::kNotEdited));
  Put("CUT.PCT", Join(lines));
  cfg.PCTfile = "CUT.PCT";
  // The current directory belongs to the whole process, so it is put back before the results are
  // checked.
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(dir_);  // "." is the data directory now
  ReadPCT();
  std::filesystem::current_path(was);
  EXPECT_EQ(cfg.dir, ".");
  EXPECT_EQ(cfg.XYfile, "ANNULUS.XY");
  EXPECT_EQ(cfg.Ffile, "?");  // its first 12 characters "ANNULUS.F2DX" name no file
  EXPECT_TRUE(Shown("Нет F2D-файла с установленным именем."));
  EXPECT_EQ(cfg.SavePos, S(words::kNo));
}

// An empty directory or "." gives the task's folder itself, and other relative names are joined to
// it without doubling a slash. A leading slash or backslash, or a drive letter, leaves the name
// unchanged, even for "C:DATA", which has no separator after the colon.
TEST(TaskDataDir, RelativeDirectoriesAreTakenFromTheTasksFolder) {
  struct Case {
    const char *task, *dir, *want;
  } cases[] = {
      {"/t/tasks", ".", "/t/tasks"},         {"/t/tasks", "", "/t/tasks"},
      {"/t/tasks", "DATA", "/t/tasks/DATA"}, {"/t/tasks/", "..\\DATA", "/t/tasks/..\\DATA"},
      {"/t/tasks", "\\DATA", "\\DATA"},      {"/t/tasks", "/srv/data", "/srv/data"},
      {"/t/tasks", "C:\\DATA", "C:\\DATA"},  {"/t/tasks", "C:DATA", "C:DATA"},
  };
  for (const Case& c : cases) EXPECT_EQ(TaskDataDir(c.task, c.dir), c.want) << c.task << " " << c.dir;
}

// A task named on the command line lies in its own folder, away from the
// current directory: its "." is that folder, its relative names lie below it.
TEST_F(PctTest, TaskFromTheCommandLineFindsItsDataBesideIt) {
  for (const char* dir : {".", "sub"}) {
    SCOPED_TRACE(dir);
    const std::string data = std::string(dir) == "." ? dir_ : dir_ + "/sub";
    std::filesystem::create_directories(data);
    // The temporary stream closes at the end of the statement, so the data is on disk before
    // ReadPCT looks for it.
    std::ofstream(data + "/ANNULUS.XY", std::ios::binary) << CrLf({"annulus", "2 2", "0 0", "0 1", "1 0", "1 1"});
    std::ofstream(data + "/ANNULUS.F2D", std::ios::binary) << CrLf({"f", "1", "annulus.xy", "1", "2", "3", "4"});
    std::vector<std::string> lines = Lines();
    lines[1] = std::string(dir) + S("   { Директория для граф.файлов }"_866);
    lines.push_back(S(words::kNotEdited));
    Put("TASK.PCT", Join(lines));
    // Without this the second round could pass on values left by the first.
    ResetProgramState();
    cfg.dir = dir_;
    cfg.PCTfile = "TASK.PCT";
    // The argument is the folder from which the task's relative directory is taken.
    ReadPCT(dir_);
    EXPECT_EQ(Waits(), 0);
    EXPECT_EQ(dos::HostPath(cfg.dir), data);
    EXPECT_EQ(cfg.XYfile, "ANNULUS.XY");
    EXPECT_EQ(cfg.Ffile, "ANNULUS.F2D");
    EXPECT_EQ(cfg.SavePos, S(words::kYes));
  }
}

TEST_F(PctTest, LfOnlyFileReadsLikeItsCrLfTwin) {
  PutData();
  // The edited levels are the last values in the file, so LevISO[3] coming back as 7 shows that
  // the LF-only form was read to its end.
  lev.EditIso = words::kEdited;
  lev.LevISO[1] = 5;
  lev.LevISO[2] = 6;
  lev.LevISO[3] = 7;
  WritePCT(dir_ + "/LF.PCT");
  Put("LF.PCT", LfOnly(Get("LF.PCT")));
  ResetProgramState();
  cfg.dir = dir_;
  cfg.PCTfile = "LF.PCT";
  ReadPCT();
  EXPECT_EQ(cfg.ScPr, S(words::kPrinter));
  EXPECT_EQ(lev.EditIso, S(words::kEdited));
  EXPECT_EQ(lev.LevISO[3], 7);
  EXPECT_EQ(cfg.SavePos, S(words::kYes));
}

TEST_F(PctTest, MalformedNumberLeavesTheRestEmptyAndFailsTheGridTest) {
  // The data files are present, so the grid test fails because the name after the fault reads as
  // empty, not because a file is missing.
  PutData();
  std::vector<std::string> lines = Lines();
  lines[3] = "1,5   { comma }";
  lines.push_back(S(words::kNotEdited));
  Put("BAD.PCT", Join(lines));
  cfg.PCTfile = "BAD.PCT";
  ReadPCT();
  EXPECT_EQ(cfg.Drv, "VGA");  // read before the fault
  EXPECT_EQ(cfg.Scl, 1);      // the fault's 0 as the default stretch
  EXPECT_EQ(cfg.Stl, "");
  EXPECT_EQ(lev.nISO, 0);
  EXPECT_EQ(lev.EditIso, "");
  EXPECT_EQ(cfg.XYfile, "?");
  EXPECT_EQ(cfg.Ffile, "?");
  EXPECT_EQ(Waits(), 1);
  EXPECT_TRUE(Shown("или XY-файла"));
  EXPECT_EQ(cfg.SavePos, S(words::kNo));
}

TEST_F(PctTest, GridStyleTurnsTheGridOnAndTestsOnlyTheGridFile) {
  PutData();
  std::vector<std::string> lines = Lines();
  // This file does not exist, yet no message is expected: for the grid style the function file is
  // not looked for.
  lines[5] = "NOSUCH.F2D";
  lines[6] = S("СЕТКА"_866);
  lines[7] = S("ВЫКЛ."_866);
  lines.push_back(S(words::kNotEdited));
  Put("GRID.PCT", Join(lines));
  cfg.PCTfile = "GRID.PCT";
  ReadPCT();
  EXPECT_EQ(cfg.Grd, S(words::kOn));
  EXPECT_EQ(Waits(), 0);
  EXPECT_EQ(cfg.SavePos, S(words::kYes));
}

TEST_F(PctTest, MissingGridFileLoadsTheValuesButKeepsThePosition) {
  // PutData is not called, so the grid file named here does not exist. The values are loaded all
  // the same, and SavePos records the failure.
  std::vector<std::string> lines = Lines();
  lines.push_back(S(words::kNotEdited));
  Put("NOXY.PCT", Join(lines));
  cfg.PCTfile = "NOXY.PCT";
  ReadPCT();
  EXPECT_EQ(cfg.Drv, "VGA");
  EXPECT_EQ(trf.Op.Y, 340);
  EXPECT_TRUE(Shown("или XY-файла"));
  EXPECT_EQ(cfg.SavePos, S(words::kNo));
}

TEST_F(PctTest, UnopenableFileIsErrorFourteen) {
  cfg.PCTfile = "NONE.PCT";
  ReadPCT();
  EXPECT_TRUE(Shown("Неверный формат PCT-файла"));
  EXPECT_EQ(cfg.Drv, "VGA");
}

TEST_F(PctTest, LevelCountBeyondTheTableIsARunTimeFailure) {
  std::vector<std::string> lines = Lines();
  // One level more than the table holds. ReadPCT lets the RunError through to its caller, while
  // CheckPCTFile turns a range failure into text.
  lines[8] = "101";
  lines.push_back(S(words::kEdited));
  Put("BIG.PCT", Join(lines));
  cfg.PCTfile = "BIG.PCT";
  EXPECT_THROW(ReadPCT(), RunError);
  lines[8] = "40000";
  Put("BIG.PCT", Join(lines));
  EXPECT_THROW(ReadPCT(), RunError);
}

class SavePctTest : public PctTest {
 protected:
  // Keys for the name prompt: clear the field (Ctrl+Y), type, Enter.
  void Answer(std::string_view name) {
    // The keys are queued before SavePCT is called, and its prompt then takes them in this order.
    fe_->Key(key::kCtrlY);
    for (char c : name) fe_->Key(c);
    fe_->Key('\r');
  }
};

TEST_F(SavePctTest, BeforeTheFirstPictureOnlyWarns) {
  // The second argument tells whether a picture has been built. The returned menu item is 5 here
  // and also after a successful save.
  next_ = SavePCT(Item(1), 0);
  EXPECT_TRUE(Shown("возможно только после построения  изображения"));
  EXPECT_EQ(next_, 5);
}

TEST_F(SavePctTest, TypedNameBecomesNameDotPctInTheDataDirectory) {
  // Drive, path and extension are dropped, the rest is cut to eight characters and put in
  // capitals: "longername" gives LONGERNA.PCT.
  struct Case {
    const char* typed;
    const char* file;
  } cases[] = {{"test", "TEST.PCT"}, {"c:\\tmp\\abc.txt", "ABC.PCT"}, {"longername", "LONGERNA.PCT"}};
  for (const Case& c : cases) {
    Answer(c.typed);
    next_ = SavePCT(Item(1), 1);
    EXPECT_EQ(cfg.PCTfile, c.file);
    EXPECT_TRUE(Exists(c.file)) << c.typed;
    EXPECT_EQ(next_, 5);
  }
}

TEST_F(SavePctTest, EmptyNameBeepsAndAsksAgainAndEscWritesNothing) {
  Answer("");
  Answer("?");
  fe_->Key(key::kEsc);
  next_ = SavePCT(Item(1), 1);
  // An empty queue proves that the prompt came back after both refused names and that Esc was what
  // ended it.
  EXPECT_TRUE(fe_->keys.empty());
  EXPECT_EQ(cfg.PCTfile, "?");
  EXPECT_FALSE(Exists("?.PCT"));
}

}  // namespace
