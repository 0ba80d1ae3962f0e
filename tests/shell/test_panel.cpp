#include <string>

#include "core/cp866.h"
#include "dos/dos.h"
#include "pc/keys.h"
#include "settings/conf.h"
#include "settings/panel.h"
#include "shell/main_menu.h"
#include "shell_fixture.h"
#include "text_toolkit/menu.h"

namespace {

class PanelTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    SetTxtColor(1, 14, 11, 4);
  }
};

TEST_F(PanelTest, ValuesInWhiteFromColumn35AndThePairKept) {
  cfg.Scl = 1000;
  cfg.Ffile = "B.F2D";
  cfg.Ftype = 2;
  settings::Info();
  EXPECT_EQ(Row(5, 35, 42), "1000.00 ");
  EXPECT_EQ(Row(7, 35, 49), std::string("B.F2D.  Тип 2"_866) + "  ");
  EXPECT_EQ(Attr(35, 5), 0x1f);
  EXPECT_EQ(TextAttr(), 0x1e);
}

TEST_F(PanelTest, CurrentDirectoryShownEmpty) {
  cfg.dir = ".";
  settings::Info();
  EXPECT_EQ(cfg.dir, "");
  EXPECT_EQ(Row(3, 35, 40), "      ");
}

TEST_F(PanelTest, IsolineLayout) {
  cfg.Stl = words::kIsolines;
  lev.nISO = 12;
  lev.zrLv = "0.5";
  TxtInfo();
  settings::Info();
  EXPECT_EQ(Row(10, 5, 29), std::string("       Изображение сетки:"_866));
  EXPECT_EQ(Row(11, 5, 20), std::string("Кол-во изолиний:"_866));
  EXPECT_EQ(Row(11, 35, 37), "12 ");
  EXPECT_EQ(Row(14, 5, 29), std::string("            нуль.уровень:"_866));
  EXPECT_EQ(Row(14, 35, 38), "0.5 ");
  EXPECT_EQ(Row(16, 5, 30), "Размер сетки:     nX*nY = "_866);
  EXPECT_EQ(Row(16, 35, 38), "?*? ");
}

// Whatever an isoline panel showed on rows 10 to 14 goes away.
TEST_F(PanelTest, ToneLayoutLeavesRows13And14Empty) {
  cfg.Stl = words::kIsolines;
  TxtInfo();
  settings::Info();
  cfg.Stl = words::kTone;
  lev.mnLv = "-1";
  lev.mxLv = "2";
  TxtInfo();
  settings::Info();
  const std::string blank(74, ' ');
  EXPECT_EQ(Row(10, 5, 22), std::string("       Диапазон - "_866));
  EXPECT_EQ(Row(10, 23, 78), std::string(56, ' '));
  EXPECT_EQ(Row(11, 5, 29), std::string("            мин. уровень:"_866));
  EXPECT_EQ(Row(11, 35, 37), "-1 ");
  EXPECT_EQ(Row(12, 5, 29), std::string("            макс.уровень:"_866));
  EXPECT_EQ(Row(12, 35, 36), "2 ");
  EXPECT_EQ(Row(13, 5, 78), blank);
  EXPECT_EQ(Row(14, 5, 78), blank);
}

TEST_F(PanelTest, GridSizeRedrawnAlone) {
  grd.nX = 123;
  grd.nY = 100;
  settings::Info();
  EXPECT_EQ(Row(16, 35, 42), "123*100 ");
  grd.nX = 5;
  grd.nY = 7;
  grd.InfoStr = "kept";
  InfoGrid();
  EXPECT_EQ(Row(16, 35, 42), "5*7     ");
  EXPECT_EQ(Row(18, 17, 20), "    ");  // the rest of the panel is untouched
}

TEST_F(PanelTest, DescriptionsOnRows18And19) {
  grd.InfoStr = "grid line";
  grd.InfoStrF = "function line";
  settings::Info();
  EXPECT_EQ(Row(18, 17, 26), "grid line ");
  EXPECT_EQ(Row(19, 17, 30), "function line ");
  // Both rows are cleared while the value colour is in force.
  EXPECT_EQ(Attr(17, 18), 0x1f);
  EXPECT_EQ(Attr(78, 18), 0x1f);
  EXPECT_EQ(Attr(78, 19), 0x1f);
  EXPECT_EQ(TextAttr(), 0x1e);
}

TEST_F(PanelTest, MenuHelpPaddedInTheInversePairThatIsRestored) {
  WndType w;
  SetWnd(w, 11, 21, 68, 24);
  Hlp(6, w);
  std::string line("               Выход из программы ZERK"_866);
  line.resize(56, ' ');
  EXPECT_EQ(Row(22, 12, 67), line);
  EXPECT_EQ(Row(23, 12, 67), std::string(56, ' '));
  EXPECT_EQ(Attr(12, 22), 0x34);
  EXPECT_EQ(Attr(11, 21), 0x34);  // frame
  EXPECT_EQ(TextAttr(), 0x1e);
  EXPECT_THROW(Hlp(7, w), RunError);
}

TEST_F(PanelTest, EditorHelpFillsThePromptWindow) {
  WndType w;
  SetWnd(w, 34, 18, 78, 24);
  HlpEdit(w);
  EXPECT_EQ(Row(19, 35, 77), std::string("  [Стрелки]       - движение курсора       "_866));
  EXPECT_EQ(Row(23, 35, 77), std::string("  [Ins]           - вставка/замена         "_866));
  EXPECT_EQ(Attr(35, 19), 0x1e);  // current colours, no swap
  SetWnd(w, 30, 10, 73, 20);
  HlpArrEdit(w);
  EXPECT_EQ(Row(19, 31, 72), std::string(" [Esc]            - конец редактирования  "_866));
}

// A later text phase: no splash screen (no key read), the menu bar drawn
// with its items at their columns, "Конфигурация" current.
TEST_F(PanelTest, LaterStartDrawsTheMainScreenAtOnce) {
  cfg.Drv = "VGA";
  sh.mnu00.n = 5;
  Start(false);
  EXPECT_TRUE(fe_->screens.empty());
  EXPECT_EQ(sh.mnu00.n, 2);
  EXPECT_EQ(Row(1, 1, 16), std::string("  Сохранить-F2  "_866));
  EXPECT_EQ(Row(1, 62, 70), std::string("Выход-Esc"_866));
  EXPECT_EQ(Attr(1, 1), 0x34);
  EXPECT_EQ(Attr(80, 1), 0x07);
  EXPECT_EQ(Row(25, 65, 75), std::string(" Загрузить "_866));
  EXPECT_EQ(Row(4, 35, 37), "VGA");
  EXPECT_EQ(TextAttr(), 0x1e);
}

TEST_F(PanelTest, FirstStartShowsTheSplashAndReadsTheConfiguration) {
  dos::SetExeDir(dir_);
  Key(' ');   // splash
  Key('\r');  // warning 1: no config.zrk
  Start(true);
  ASSERT_EQ(fe_->screens.size(), 2u);
  EXPECT_NE(fe_->screens[0].find("ZERK ВИЗУАЛИЗАТОР"), std::string::npos);
  EXPECT_NE(fe_->screens[1].find("(отсутствует файл CONFIG.ZRK)"), std::string::npos);
  EXPECT_FALSE(cfg.ConfigExist);
  EXPECT_TRUE(cfg.SettingsRead);
  EXPECT_EQ(cfg.BGIdir, GetExeDirName());
  EXPECT_EQ(Row(17, 12, 68), std::string(57, ' '));  // splash and shadow gone
  EXPECT_EQ(Attr(68, 17), 0x1e);
  EXPECT_EQ(Attr(68, 19), 0x1f);  // then the description row, in white
}

// A missing driver file: message 2 over the panel, then the normal pair
// again, also when the box was closed with an extended key (whose first
// code is 0).
TEST_F(PanelTest, MissingDriverLeavesTheNormalPair) {
  dos::SetExeDir(dir_);
  {
    dos::TextFile f;
    f.Assign(dir_ + "/config.zrk");
    ASSERT_EQ(f.Rewrite(), 0);
    for (const char* line : {"header", ".", "EGA", " 1.000E+0000", "ИЗОЛИНИИ", "ВЫКЛ.", "ВКЛ.", "x"}) {
      f.WriteLn(cp866::FromUtf8(line));
    }
    ASSERT_EQ(f.Close(), 0);
  }
  for (bool extended : {false, true}) {
    SCOPED_TRACE(extended);
    ResetProgramState();
    SetTxtColor(1, 14, 11, 4);
    Key(' ');  // splash
    if (extended) {
      Ext(key::kDown);
    } else {
      Key('\r');
    }
    Start(true);
    EXPECT_TRUE(cfg.ConfigExist);
    EXPECT_EQ(cfg.BGIdir, "?");
    ASSERT_FALSE(fe_->screens.empty());
    EXPECT_NE(fe_->screens.back().find("Не найден граф.драйвер"), std::string::npos);
    EXPECT_EQ(TextAttr(), 0x1e);
    EXPECT_EQ(Attr(5, 3), 0x1e);   // label
    EXPECT_EQ(Attr(35, 4), 0x1f);  // value
    pc::M().kbd.queue.clear();
  }
}

TEST_F(PanelTest, ExeDirectoryEndsWithItsSeparator) {
  dos::SetExeDir(dir_);
  EXPECT_EQ(GetExeDirName(), dir_ + "/");
}

class MainMenuTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    Start(false);
    cfg.SettingsRead = false;  // nothing to write at the end
  }
};

TEST_F(MainMenuTest, EscEndsTheProgram) {
  Ext(key::kRight);  // Right: the highlight moves, Esc ignores it
  Key(key::kEsc);    // Esc: shut-down
  Key('\r');         // "НЕТ"
  EXPECT_EQ(ExitCode([] { MainMenuLoop(); }), 0);
}

TEST_F(MainMenuTest, F2SavesAtOnceThenBuildIsNext) {
  Ext(key::kF2);  // F2 on "Конфигурация"
  Key('\r');      // warning 16: no picture yet
  EXPECT_THROW(MainMenuLoop(), NoMoreKeys);
  ASSERT_EQ(fe_->screens.size(), 3u);
  EXPECT_NE(fe_->screens[1].find("возможно только после построения"), std::string::npos);
  EXPECT_EQ(sh.mnu00.n, 5);
  EXPECT_EQ(Beeps(), 1);
}

// Typing "<" cannot be told from F2.
TEST_F(MainMenuTest, LessThanActsLikeF2) {
  Key('<');
  Key('\r');
  EXPECT_THROW(MainMenuLoop(), NoMoreKeys);
  EXPECT_EQ(sh.mnu00.n, 5);
  EXPECT_EQ(Beeps(), 1);
}

// The loader refuses without a grid file: the menu runs again, on the
// same item.
TEST_F(MainMenuTest, FailedBuildStaysInTheMenu) {
  cfg.BGIdir = dir_;  // no driver files: the loader's first check fails
  for (int k = 0; k < 3; ++k) Ext(key::kRight);
  Key('\r');  // "Построить"
  Key('\r');  // its message box
  EXPECT_THROW(MainMenuLoop(), NoMoreKeys);
  EXPECT_EQ(sh.mnu00.n, 5);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(pc::M().mode, pc::DisplayMode::kText);
}

}  // namespace
