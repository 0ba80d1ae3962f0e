#include <sys/stat.h>
#include <unistd.h>

#include "core/cp866.h"
#include "data_fixture.h"
#include "dos/conf_dir.h"
#include "grid/files.h"
#include "model/levels.h"
#include "pc/keys.h"
#include "settings/conf.h"

namespace {

using key::ExtendedKey;
using key::Typed;

std::string S(std::string_view v) { return std::string(v); }

// The file SaveConf writes for the values at program start.
std::string DefaultConfBytes() {
  // Some of these words mix Latin and Cyrillic letters of the same shape. The comparison is by
  // bytes, so a line retyped in one alphabet would no longer match.
  std::string s;
  for (std::string_view l : {
           "    ****  Файл конфигурации для программы ZERK ****"_866,
           ".   { Директория для граф.файлов }"_866,
           "EGA   { Устанавливаемый граф.драйвер }"_866,
           " 1.000E+0000   { Экранный масштаб по вертикали }"_866,
           "ИЗОЛИНИИ   { Стиль изображения }"_866,
           "ВЫКЛ.   { Изображать или не изображать сетку }"_866,
           "ВКЛ.   { Изображать или не изображать обрамление области }"_866,
           "TOЛЬKO HA ЭKPAH   { Kудa будeт вывoд изoбpaжeния }"_866,
       }) {
    s += l;
    s += "\r\n";
  }
  return s;
}

class ConfTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    cfg.SettingsRead = true;  // as after the start-up read of config.zrk
  }
};

TEST_F(ConfTest, ReadsEveryLineCuttingCommentsAndUpperCasing) {
  // The lines cover blanks around a value, a comment right after it and a comment that is never
  // closed. Upper-casing touches ASCII letters alone: "vga" becomes "VGA" while "выкл." stays as
  // it is.
  const std::string file = CrLf({
      "any header",
      "c:\\data   { Директория для граф.файлов }"_866,
      "  vga{driver}",
      " 2.500E+0000   { Экранный масштаб по вертикали }"_866,
      "ТОНОВЫЙ РИСУНОК   { Стиль }"_866,
      "ВКЛ.   { сетка"_866,
      "выкл.   { Cyrillic keeps its case }"_866,
      "HA ПPИHTEP   { вывод }"_866,
  });
  for (const std::string& bytes : {file, LfOnly(file)}) {
    SCOPED_TRACE(bytes.find('\r') == std::string::npos ? "LF only" : "CR LF");
    // Puts the defaults back, so the LF round cannot pass on values left by the CR LF round.
    SetDefaults(dir_ + "/");
    Put("config.zrk", bytes);
    ReadConf();
    EXPECT_TRUE(cfg.ConfigExist);
    EXPECT_EQ(cfg.dir, "C:\\DATA");
    EXPECT_EQ(cfg.Drv, "VGA");
    EXPECT_EQ(cfg.Scl, 2.5);
    EXPECT_EQ(cfg.Stl, S(words::kTone));
    EXPECT_EQ(cfg.Grd, S(words::kOn));
    EXPECT_EQ(cfg.Border, S("выкл."_866));
    EXPECT_EQ(cfg.ScPr, S(words::kPrinter));
    EXPECT_EQ(lev.nISOmax, 36);
    EXPECT_EQ(Waits(), 0);
  }
}

TEST_F(ConfTest, GridStyleForcesTheGridOn) {
  // The grid line says off, but the grid style on the line before it wins.
  Put("config.zrk", CrLf({"h", ".", "EGA", "1", "СЕТКА   { Стиль }"_866, "ВЫКЛ."_866, "ВКЛ."_866, "x"}));
  ReadConf();
  EXPECT_EQ(cfg.Stl, S(words::kGrid));
  EXPECT_EQ(cfg.Grd, S(words::kOn));
}

TEST_F(ConfTest, HeaderAloneEmptiesEverySetting) {
  Put("config.zrk", "    ****  header ****\r\n");
  ReadConf();
  EXPECT_TRUE(cfg.ConfigExist);
  for (std::string_view s : {std::string_view(cfg.dir), std::string_view(cfg.Drv), cfg.Stl.Word(), cfg.Grd.Word(),
                             cfg.Border.Word(), cfg.ScPr.Word()})
    EXPECT_EQ(s, "");
  EXPECT_EQ(cfg.Scl, 1.0);     // the missing number reads as 0, which is no stretch
  EXPECT_EQ(lev.nISOmax, 60);  // "" is none of the named drivers
}

// A file of 0 bytes is what an unfinished write leaves: as missing. A file
// of a single end-of-file mark was written, and is read (as empty lines).
TEST_F(ConfTest, MissingOrEmptyFileWarnsAndKeepsTheDefaults) {
  struct Case {
    const char* what;
    const char* bytes;  // nullptr: no file
    bool exists;
    bool large = false;  // made larger than config.zrk can be
  } cases[] = {{"no file", nullptr, false},
               {"0 bytes", "", false},
               {"an end mark", "\x1a", true},
               {"larger than config.zrk can be", "\x1a", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fe_->screens.clear();
    std::filesystem::remove(dir_ + "/config.zrk");
    if (c.bytes != nullptr) Put("config.zrk", c.bytes);
    if (c.large) {
      ASSERT_EQ(::truncate((dir_ + "/config.zrk").c_str(), static_cast<off_t>(kConfBytesMax + 1)), 0);
    }
    cfg.Drv = "VGA";
    cfg.Scl = 2;
    const int waits = Waits();
    ReadConf();
    EXPECT_EQ(cfg.ConfigExist, c.exists);
    EXPECT_EQ(Waits() - waits, c.exists ? 0 : 1);
    EXPECT_EQ(Shown("(отсутствует файл CONFIG.ZRK)"), !c.exists);
    EXPECT_EQ(Shown("ПРЕДУПРЕЖДЕНИЕ!"), !c.exists);
    EXPECT_EQ(cfg.Drv, c.exists ? "" : "VGA");
    EXPECT_EQ(cfg.Scl, c.exists ? 1 : 2);  // read: the missing number, 0, is the default stretch
  }
}

// The reader on bytes: the record it is given, a code instead of a failure.
TEST(ConfReader, FillsTheGivenRecordAndTellsAMalformedScale) {
  struct Case {
    std::string bytes;
    int code;
    std::string dir, drv, stl, grd;
    Real scl;
  } cases[] = {
      {std::string("h\r\nd:\\x { c }\r\nsvgahi\r\n0.5\r\nСЕТКА\r\nВЫКЛ.\r\n"_866), 0, "D:\\X", "SVGAHI",
       std::string("СЕТКА"_866), std::string("ВКЛ."_866), 0.5},
      {std::string("h\ndata\nega\n1,5\nИЗОЛИНИИ\n"_866), kErrInvalidNumber, "DATA", "EGA", "-", "-", 7},
      {"", 0, "", "", "", "", 1},
      // A stretch of 0 has no picture: the default stretch instead.
      {"h\r\n.\r\nEGA\r\n 0.000E+0000   { c }\r\n", 0, ".", "EGA", "", "", 1},
      {"h\r\n.\r\nEGA\r\n-0.0\r\n", 0, ".", "EGA", "", "", 1},
      {"h\r\n.\r\nEGA\r\n1e-45\r\n", 0, ".", "EGA", "", "", 1},
      {"h\r\n.\r\nEGA\r\n-2.5\r\n", 0, ".", "EGA", "", "", -2.5},
  };
  for (const Case& c : cases) {
    SettingsState s;
    s.Stl = "-";
    s.Grd = "-";
    s.Scl = 7;
    dos::TextFile f;
    f.ResetFrom(c.bytes);
    EXPECT_EQ(ReadConfSettings(f, s), c.code) << c.bytes;
    EXPECT_EQ(s.dir, c.dir) << c.bytes;
    EXPECT_EQ(s.Drv, c.drv) << c.bytes;
    EXPECT_EQ(s.Stl, c.stl) << c.bytes;
    EXPECT_EQ(s.Grd, c.grd) << c.bytes;
    EXPECT_EQ(s.Scl, c.scl) << c.bytes;
  }
}

TEST_F(ConfTest, MalformedScaleIsARunTimeFailure) {
  Put("config.zrk", CrLf({"h", ".", "EGA", "1,5   { comma }", "ИЗОЛИНИИ"_866}));
  try {
    // ReadConfSettings returns a code for the same comma; ReadConf throws it as a RunError.
    ReadConf();
    FAIL() << "no failure";
  } catch (const RunError& e) {
    EXPECT_EQ(e.code, 106);
  }
}

TEST_F(ConfTest, WritesTheDefaultsByteForByte) {
  cfg.dir = ".";
  SaveConf();
  EXPECT_EQ(Get("config.zrk"), DefaultConfBytes());
  EXPECT_EQ(ts.BkColor, 1);
  EXPECT_EQ(ts.TxtColor, 14);
}

TEST_F(ConfTest, ScaleIsWrittenWithFourSignificantDigits) {
  // The text has 12 characters: a minus sign or a blank, five for the number, E, a sign and four
  // exponent digits. So 0.75 becomes " 7.500E-0001", and 1.23456 is rounded to 1.235.
  struct Case {
    Real scl;
    const char* text;
  } cases[] = {{2.5, " 2.500E+0000"}, {1000, " 1.000E+0003"},    {0.75, " 7.500E-0001"},
               {0, " 0.000E+0000"},   {1.23456, " 1.235E+0000"}, {-3, "-3.000E+0000"}};
  for (const Case& c : cases) {
    cfg.Scl = c.scl;
    // Index 3 is the scale, the fourth line of the file after the header, directory and driver.
    EXPECT_EQ(ConfLines()[3].substr(0, 12), c.text) << c.scl;
  }
}

TEST_F(ConfTest, GridOnlyPictureIsSavedAsGridStyle) {
  cfg.Stl = words::kIsolines;
  // With this at 1, SaveConf changes the style in cfg itself, and so the written line too.
  cfg.grdOn = 1;
  SaveConf();
  EXPECT_EQ(cfg.Stl, S(words::kGrid));
  const std::string f = Get("config.zrk");
  // The leading CR LF ties the match to the start of a line.
  EXPECT_NE(f.find("\r\n" + S("СЕТКА   { Стиль изображения }\r\n"_866)), std::string::npos);
}

TEST_F(ConfTest, SavedFileReadsBackToTheSameSettings) {
  cfg.dir = "D:\\PLOTS";
  cfg.Drv = "SVGAMED";
  cfg.Scl = 0.75;
  cfg.Stl = words::kTone;
  cfg.Grd = words::kOn;
  cfg.Border = words::kOff;
  cfg.ScPr = words::kPrinter;
  // Copied before the save, because SaveConf may change cfg, as the grid style test shows.
  SettingsState saved = cfg;
  SaveConf();
  // Wipes the settings, so the values compared below can have come from the file alone.
  SetDefaults(dir_ + "/");
  ReadConf();
  EXPECT_EQ(cfg.dir, saved.dir);
  EXPECT_EQ(cfg.Drv, saved.Drv);
  EXPECT_EQ(cfg.Scl, saved.Scl);
  EXPECT_EQ(cfg.Stl, saved.Stl);
  EXPECT_EQ(cfg.Grd, saved.Grd);
  EXPECT_EQ(cfg.Border, saved.Border);
  EXPECT_EQ(cfg.ScPr, saved.ScPr);
  EXPECT_EQ(lev.nISOmax, 46);
}

TEST_F(ConfTest, NothingIsWrittenBeforeTheSettingsWereSet) {
  cfg.SettingsRead = false;
  SaveConf();
  EXPECT_FALSE(Exists("config.zrk"));
}

TEST_F(ConfTest, AShutDownBeforeTheFileWasReadLeavesItAlone) {
  // A window closed on the splash screen ends the program before the
  // settings were read: the user's file must not become the defaults.
  const std::string mine = CrLf({"header", "MYDATA", "VGA", " 2.000E+0000", "ИЗОЛИНИИ"_866});
  Put("config.zrk", mine);
  // SetDefaults also clears SettingsRead, so the save that follows does nothing. ReadConf sets it
  // again, and from then on a save rewrites the file in the full form with its comments.
  SetDefaults(dir_ + "/");
  SaveConf();
  EXPECT_EQ(Get("config.zrk"), mine);
  ReadConf();
  EXPECT_TRUE(cfg.SettingsRead);
  SaveConf();
  EXPECT_NE(Get("config.zrk"), mine);
}

TEST_F(ConfTest, UnwritableFileFailsOnceAndIsNotTriedAgain) {
  // With the driver directory lost there is nowhere to write, so this save must throw.
  cfg.BGIdir = "?";
  try {
    SaveConf();
    FAIL() << "no failure";
  } catch (const RunError& e) {
    EXPECT_NE(e.code, 0);
  }
  EXPECT_TRUE(cfg.ConfSaveTried);
  cfg.BGIdir = dir_ + "/";
  // The directory is good again, yet nothing is written: the flag was set by the failed attempt,
  // which keeps the shut-down from failing a second time.
  SaveConf();  // the shut-down after the failure
  EXPECT_FALSE(Exists("config.zrk"));
}

class ChkBGITest : public DataTest {};

TEST_F(ChkBGITest, AllDriverFilesPresent) {
  PutDrivers();
  // 0 means that all driver files were found. Otherwise the result is the key that closed the
  // error box, or Enter when there was no box to show.
  EXPECT_EQ(ChkBGI(true), 0);
  EXPECT_EQ(cfg.BGIdir, dir_ + "/");
  EXPECT_EQ(Waits(), 0);
}

TEST_F(ChkBGITest, MissingDriverShowsErrorTwoAndSpoilsTheDirectory) {
  for (const char* missing : {"EGAVGA.BGI", "VESA16.BGI", "SVGA256.BGI"}) {
    SCOPED_TRACE(missing);
    // The round before left "?" here, and PutDrivers alone would not bring the directory back.
    cfg.BGIdir = dir_ + "/";
    PutDrivers();
    std::filesystem::remove(dir_ + "/" + missing);
    fe_->screens.clear();
    fe_->keys = {Typed('x')};
    SetTxtColor(1, 14, 11, 4);
    EXPECT_EQ(ChkBGI(true), 'x');
    EXPECT_EQ(cfg.BGIdir, "?");
    EXPECT_EQ(Waits(), 1);
    EXPECT_TRUE(Shown("Не найден граф.драйвер"));
    EXPECT_EQ(ts.BkColor, 11);  // the pair swapped once
  }
}

TEST_F(ChkBGITest, BoxClosedByAnExtendedKeyStillReportsTheMissingDriver) {
  SetTxtColor(1, 14, 11, 4);
  // An extended key arrives as a zero and then a scan code. Passing on that zero would look like
  // "all files present", so ChkBGI gives Enter instead; the scan code stays pending in the
  // keyboard.
  fe_->keys.push_back(ExtendedKey(key::kUp));
  EXPECT_EQ(ChkBGI(true), key::kEnter);
  EXPECT_EQ(cfg.BGIdir, "?");
  EXPECT_EQ(ts.BkColor, 11);  // swapped once, for the caller to swap back
  EXPECT_TRUE(pc::M().kbd.scan_pending);
}

TEST_F(ChkBGITest, QuietCheckGivesEnterAndOnceSpoiledStaysSpoiled) {
  EXPECT_EQ(ChkBGI(false), key::kEnter);
  EXPECT_EQ(cfg.BGIdir, "?");
  PutDrivers();
  // The files exist by now, but BGIdir is still "?", so the check goes on failing until the
  // directory is set again.
  EXPECT_EQ(ChkBGI(false), key::kEnter);
  EXPECT_EQ(Waits(), 0);
}

// Driver files are only read: one the user may not write is present, one
// the user may not read is missing.
TEST_F(ChkBGITest, ReadableDriverIsPresentUnreadableIsMissing) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads and writes whatever the file's mode";
  struct Case {
    mode_t mode;
    char want;
  } cases[] = {{0444, 0}, {0644, 0}, {0222, key::kEnter}, {0, key::kEnter}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    cfg.BGIdir = dir_ + "/";
    PutDrivers();
    chmod((dir_ + "/VESA16.BGI").c_str(), c.mode);
    EXPECT_EQ(ChkBGI(false), c.want);
    // Makes the file writable again, so PutDrivers can write it in the next round.
    chmod((dir_ + "/VESA16.BGI").c_str(), 0644);
  }
}

// config.zrk goes to the user's folder when one was chosen for an
// unwritable program folder; with the driver directory lost ("?") writing
// it is a run-time failure.
TEST_F(ConfTest, SavedInTheUserFolderWhenOneWasChosen) {
  const std::string user = dir_ + "/user/";
  mkdir(user.c_str(), 0755);
  dos::SetConfDir(user);
  SetDefaults(dir_ + "/");
  // SetDefaults has just cleared this flag, and SaveConf would write nothing.
  cfg.SettingsRead = true;
  SaveConf();
  EXPECT_EQ(Get("user/config.zrk"), DefaultConfBytes());
  EXPECT_FALSE(Exists("config.zrk"));

  // The user folder is still set here, so a lost driver directory makes the save fail even when
  // another folder was chosen.
  SetDefaults("?");
  cfg.SettingsRead = true;
  EXPECT_THROW(SaveConf(), RunError);
  // The chosen folder is not part of cfg and outlives the test, so it is cleared for the tests
  // that follow.
  dos::SetConfDir("");
}

// What config.zrk gives back for a data directory: a path the user's
// folder may have comes back upper-cased; a line end, a code 26 or a "{"
// cuts it, blanks at its end go, and more than 255 characters do not fit.
TEST(ConfDirAsRead, AsTheReaderGivesItBack) {
  const std::string long_dir = "/" + std::string(300, 'd');
  struct Case {
    std::string dir, want;
  } cases[] = {
      {"/home/ann/.config/zerk/examples", "/HOME/ANN/.CONFIG/ZERK/EXAMPLES"},
      {"/home/Ann \xc3\xa9/examples", "/HOME/ANN \xc3\xa9/EXAMPLES"},
      {"/home/a{b}/examples", "/HOME/A/EXAMPLES"},
      {"/home/a\rb/examples", "/HOME/A"},
      {"/home/a\nb/examples", "/HOME/A"},
      {"/home/a\x1a"
       "b/examples",
       "/HOME/A"},
      {"/home/a/examples ", "/HOME/A/EXAMPLES"},
      {long_dir, "/" + std::string(254, 'D')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    EXPECT_EQ(ConfDirAsRead(c.dir), c.want);
  }
}

// A user's first config.zrk gets another data directory; every other
// setting stays as read.
TEST_F(ConfTest, SetConfDataDirChangesOnlyTheDirectory) {
  Put("config.zrk", DefaultConfBytes());
  EXPECT_EQ(SetConfDataDir(dir_ + "/config.zrk", "/home/ann/.config/zerk/examples"), 0);
  std::string want = DefaultConfBytes();
  want.replace(want.find(".   {"), 1, "/home/ann/.config/zerk/examples");
  EXPECT_EQ(Get("config.zrk"), want);
  EXPECT_NE(SetConfDataDir(dir_ + "/none/config.zrk", "/x"), 0);
  EXPECT_FALSE(Exists("none"));
}

}  // namespace
