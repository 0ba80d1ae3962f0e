#include "settings/conf.h"

#include "core/numtext.h"
#include "dos/conf_dir.h"
#include "dos/dos.h"
#include "model/grid.h"
#include "model/levels.h"
#include "text_toolkit/msgbox.h"
#include "text_toolkit/strutil.h"
#include "text_toolkit/txtscr.h"

std::string ConfPath() {
  // Beside the driver files, or in the user's folder when the program's
  // cannot be written; lost with the driver directory ("?") either way.
  std::string path = cfg.BGIdir == "?" || dos::ConfDir().empty() ? cfg.BGIdir : dos::ConfDir();
  path += "\\config.zrk";
  return path;
}

std::string ValueLine(std::string_view value, std::string_view comment) {
  std::string s(value);
  s += comment;
  return s;
}

std::string SettingText(std::string_view line) { return StUpCase(DelCom(line)); }

Real StretchSetting(Real read) { return read == 0 ? SettingsState{}.Scl : read; }

void ReadConf() {
  // From here on the shut-down saves the settings: before it (a window
  // closed on the splash screen) the defaults would overwrite the file.
  cfg.SettingsRead = true;
  dos::TextFile f;
  f.Assign(ConfPath());
  // A file of 0 bytes can only be left by a write that did not finish: it
  // holds no settings, so it counts as missing.
  if (f.Reset(kConfBytesMax) != 0 || f.Empty()) {
    cfg.ConfigExist = false;
    Error(1, kBoxWarning);
    return;
  }
  cfg.ConfigExist = true;
  if (int e = ReadConfSettings(f, cfg); e != 0) throw RunError{e};
  f.Close();
  SetnISOmax();
}

int ReadConfSettings(dos::TextFile& f, SettingsState& c) {
  f.SkipLine();
  c.dir = SettingText(f.ReadLn(255));
  c.Drv = SettingText(f.ReadLn(255));
  Real scl = 0;
  if (int e = f.ReadReal(scl); e != 0) return e;
  f.SkipLine();
  c.Scl = StretchSetting(scl);
  c.Stl = SettingText(f.ReadLn(255));
  c.Grd = SettingText(f.ReadLn(255));
  if (c.Stl == PictureStyle::kGrid) c.Grd = OnOff::kOn;
  c.Border = SettingText(f.ReadLn(255));
  c.ScPr = SettingText(f.ReadLn(255));
  return 0;
}

std::array<std::string, 8> ConfLines(const SettingsState& c) {
  return {
      std::string("    ****  Файл конфигурации для программы ZERK ****"_866),
      ValueLine(c.dir, "   { Директория для граф.файлов }"_866),
      ValueLine(c.Drv, "   { Устанавливаемый граф.драйвер }"_866),
      ValueLine(StrReal(c.Scl, 12), "   { Экранный масштаб по вертикали }"_866),
      ValueLine(c.Stl.Word(), "   { Стиль изображения }"_866),
      ValueLine(c.Grd.Word(), "   { Изображать или не изображать сетку }"_866),
      ValueLine(c.Border.Word(), "   { Изображать или не изображать обрамление области }"_866),
      ValueLine(c.ScPr.Word(), "   { Kудa будeт вывoд изoбpaжeния }"_866),  // K, a, e, o, o, p, a, e Latin
  };
}

std::array<std::string, 8> ConfLines() {
  RestoreGridStyle();
  return ConfLines(cfg);
}

namespace {

// Writes the lines of config.zrk to path, whole; 0, or the DOS code with
// what failed in why (the file layer's detail, "" when the code says it).
int WriteConfLines(const std::string& path, const std::array<std::string, 8>& lines, std::string& why) {
  dos::TextFile f;
  f.Assign(path);
  int e = f.Rewrite();
  if (e == 0) {
    for (const std::string& line : lines) f.WriteLn(line);
    e = f.Close();
  }
  why = f.WriteDetail();
  return e;
}

}  // namespace

std::string ConfDirAsRead(std::string_view dir) {
  SettingsState c;
  c.dir = std::string(dir);
  std::string bytes;
  for (const std::string& line : ConfLines(c)) bytes += line + "\r\n";
  dos::TextFile f;
  f.ResetFrom(std::move(bytes));
  ReadConfSettings(f, c);
  return c.dir;
}

int SetConfDataDir(const std::string& path, std::string_view dir) {
  SettingsState c;
  dos::TextFile f;
  f.Assign(path);
  if (int e = f.Reset(); e != 0) return e;
  if (int e = ReadConfSettings(f, c); e != 0) return e;
  f.Close();
  c.dir = std::string(dir);
  std::string why;
  return WriteConfLines(path, ConfLines(c), why);
}

void SaveConf() {
  // Before the defaults there is nothing worth keeping; after one attempt a
  // second one would only fail the same way.
  if (!cfg.SettingsRead || cfg.ConfSaveTried) return;
  cfg.ConfSaveTried = true;
  std::string why;
  const int e = WriteConfLines(ConfPath(), ConfLines(), why);
  if (e != 0) {
    cfg.ConfWriteError = e;
    cfg.ConfWriteWhy = why;
    throw RunError{e};
  }
  SetTxtColor(1, 14, 11, 4);
}
