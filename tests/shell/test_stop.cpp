#include <filesystem>
#include <string>

#include "dos/dos.h"
#include "pc/keys.h"
#include "shell/shell.h"
#include "shell/stop.h"
#include "shell_fixture.h"

namespace {

class StopTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    AllocGrid();
    SetTxtColor(1, 14, 11, 4);
  }
  bool ConfigWritten() const { return std::filesystem::exists(dir_ + "/config.zrk"); }
  // A shut-down that fails is reported like any failure.
  static void StopReported() {
    try {
      Stop();
    } catch (const RunError& e) {
      GeneralFailure(e.code);
    }
  }
};

TEST_F(StopTest, AsksAboutThePctFileAndEnds) {
  Key('\r');
  EXPECT_EQ(ExitCode([] { Stop(); }), 0);
  ASSERT_EQ(fe_->screens.size(), 1u);
  const std::string& q = fe_->screens[0];
  EXPECT_EQ(Line(q, 1).substr(0, 5), "TITLE");
  EXPECT_EQ(Line(q, 2), std::string(80, ' '));
  EXPECT_EQ(Line(q, 3).find("    Сохранить параметры изображения в PCT-файле?"), 0u);
  EXPECT_EQ(Row(3, 54, 61), std::string("НЕТ   ДА"_866));
  EXPECT_EQ(Row(5, 1, 18), std::string("    Конец работы."_866) + " ");
  EXPECT_EQ(grd.X, nullptr);
  EXPECT_EQ(grd.Yp, nullptr);
  EXPECT_EQ(Beeps(), 0);
  EXPECT_EQ(pc::M().con.cursor_start, ts.CursCH);
}

TEST_F(StopTest, EscDoesNotLeaveTheQuestion) {
  Ext(key::kRight);  // "ДА"
  Key(key::kEsc);    // ignored: asked again from "НЕТ"
  Key('\r');         // "НЕТ"
  EXPECT_EQ(ExitCode([] { Stop(); }), 0);
  EXPECT_EQ(fe_->screens.size(), 3u);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(StopTest, YesBeforeAnyPictureShowsWarning16) {
  Ext(key::kRight);
  Key('\r');
  Key('\r');  // the warning
  EXPECT_EQ(ExitCode([] { Stop(); }), 0);
  ASSERT_EQ(fe_->screens.size(), 3u);
  EXPECT_NE(fe_->screens[2].find("Сохранение параметров изображения в PCT-файле"), std::string::npos);
  EXPECT_EQ(Beeps(), 1);
}

// After a picture "ДА" asks for the name in a box hung below the question.
TEST_F(StopTest, YesAfterAPictureAsksForTheNameBelowTheQuestion) {
  sh.pctOn = 1;
  Ext(key::kRight);
  Key('\r');
  Key(key::kEsc);  // leaves the name prompt
  EXPECT_EQ(ExitCode([] { Stop(); }), 0);
  ASSERT_EQ(fe_->screens.size(), 3u);
  const std::string& q = fe_->screens[2];
  EXPECT_EQ(Line(q, 4), std::string(80, ' '));
  EXPECT_EQ(Line(q, 5).substr(0, 4), "    ");
  EXPECT_NE(Line(q, 5).find("Введите имя PCT-файла"), std::string::npos);
  EXPECT_EQ(Line(q, 6).substr(0, 4), "    ");
  EXPECT_NE(Line(q, 6).substr(4, 1), " ");
}

TEST_F(StopTest, WritesTheConfigurationOnceTheSettingsExist) {
  cfg.SettingsRead = true;
  cfg.BGIdir = dir_ + "/";
  Key('\r');
  EXPECT_EQ(ExitCode([] { Stop(); }), 0);
  EXPECT_TRUE(ConfigWritten());
}

// A failure before the settings were read (heap exhaustion at start-up):
// the shut-down after message 20 keeps the old config.zrk.
TEST_F(StopTest, FailureBeforeTheSettingsWritesNoConfiguration) {
  cfg.BGIdir = dir_ + "/";
  Key('\r');  // message 20
  Key('\r');  // the question
  EXPECT_EQ(ExitCode([] { GeneralFailure(kErrHeap); }), 0);
  EXPECT_FALSE(ConfigWritten());
  ASSERT_EQ(fe_->screens.size(), 2u);
  EXPECT_NE(Line(fe_->screens[0], 13).find("Run-Time Error 203"), std::string::npos);
}

// config.zrk cannot be written: message 20 once, then the shut-down ends
// without a second attempt and without a second box.
TEST_F(StopTest, UnwritableConfigurationReportedOnce) {
  cfg.SettingsRead = true;
  cfg.BGIdir = "?";
  Key('\r');  // message 20
  Key('\r');  // the question
  EXPECT_EQ(ExitCode([] { StopReported(); }), 0);
  EXPECT_EQ(Beeps(), 1);
  ASSERT_EQ(fe_->screens.size(), 2u);
  EXPECT_NE(fe_->screens[0].find("Run-Time Error"), std::string::npos);
  EXPECT_NE(fe_->screens[1].find("PCT-файле?"), std::string::npos);
}

// The box must be seen: in graphics mode the text screen is shown first.
TEST_F(StopTest, FailureInGraphicsModeShowsTheTextScreenFirst) {
  pc::M().mode = pc::DisplayMode::kGraphics;
  Key('\r');
  Key('\r');
  EXPECT_EQ(ExitCode([] { GeneralFailure(kErrOverflow); }), 0);
  ASSERT_EQ(fe_->shown.size(), 2u);
  EXPECT_EQ(fe_->shown[0], pc::DisplayMode::kText);
  ASSERT_FALSE(fe_->modes.empty());
  EXPECT_EQ(fe_->modes[0], pc::DisplayMode::kText);
  EXPECT_NE(Line(fe_->screens[0], 13).find("Run-Time Error 215"), std::string::npos);
}

TEST_F(StopTest, MessageBoxOverTheTextScreenAsItWas) {
  pc::M().mode = pc::DisplayMode::kText;
  GotoXY(1, 1);
  Write("main screen");
  Key('\r');
  Key('\r');
  EXPECT_EQ(ExitCode([] { GeneralFailure(kErrRange); }), 0);
  EXPECT_EQ(Line(fe_->screens[0], 1).substr(0, 11), "main screen");
  EXPECT_TRUE(fe_->modes.empty() || fe_->modes[0] == pc::DisplayMode::kText);
}

// A failure inside the shut-down that followed a failure ends the program
// at once: no box, no question, the failure's code as the exit code.
TEST_F(StopTest, FailureDuringTheShutDownAfterAFailureEndsAtOnce) {
  sh.failed = true;
  pc::M().mode = pc::DisplayMode::kGraphics;
  EXPECT_EQ(ExitCode([] { GeneralFailure(kErrPathNotFound); }), kErrPathNotFound);
  EXPECT_TRUE(fe_->screens.empty());
  EXPECT_EQ(Beeps(), 0);
  EXPECT_EQ(pc::M().mode, pc::DisplayMode::kText);
  EXPECT_EQ(grd.X, nullptr);
}

// The whole program: splash, warning 1, Esc, "НЕТ"; config.zrk written
// beside the program.
TEST_F(StopTest, ProgramRunsFromStartToEnd) {
  FreeGrid();
  dos::SetExeDir(dir_);
  Key(' ');
  Key('\r');
  Key(key::kEsc);
  Key('\r');
  EXPECT_EQ(ZerkMain(), 0);
  EXPECT_TRUE(ConfigWritten());
  EXPECT_EQ(fe_->screens.size(), 4u);
}

// A malformed config.zrk fails while it is read; the program still ends
// through the shut-down with exit code 0.
TEST_F(StopTest, ProgramEndsThroughTheShutDownAfterAFailure) {
  FreeGrid();
  dos::SetExeDir(dir_);
  {
    dos::TextFile f;
    f.Assign(dir_ + "/config.zrk");
    ASSERT_EQ(f.Rewrite(), 0);
    f.WriteLn("header");
    f.WriteLn(".");
    f.WriteLn("EGA");
    f.WriteLn("x1");
    ASSERT_EQ(f.Close(), 0);
  }
  Key(' ');   // splash
  Key('\r');  // message 20
  Key('\r');  // the question
  EXPECT_EQ(ZerkMain(), 0);
  ASSERT_EQ(fe_->screens.size(), 3u);
  EXPECT_NE(Line(fe_->screens[1], 13).find("Run-Time Error 106"), std::string::npos);
}

// The window closed (or a signal) while a message box waits: the settings
// are saved and the program ends without the PCT question.
TEST_F(StopTest, QuitEndsWithoutTheQuestion) {
  FreeGrid();
  dos::SetExeDir(dir_);
  Key(' ');
  quit_at_ = 2;  // at warning 1
  EXPECT_EQ(ZerkMain(), 0);
  EXPECT_TRUE(ConfigWritten());
  EXPECT_EQ(fe_->screens.size(), 2u);
  EXPECT_EQ(Row(3, 1, 20), std::string(20, ' '));
  EXPECT_EQ(Row(5, 1, 18), std::string("    Конец работы."_866) + " ");
}

}  // namespace
