#include "settings/pct.h"

#include "TxtScr/msgbox.h"
#include "TxtScr/strutil.h"
#include "TxtScr/txtscr.h"
#include "grid/files.h"
#include "model/levels.h"
#include "platform/dos.h"
#include "platform/keys.h"
#include "platform/lang.h"
#include "platform/numtext.h"
#include "settings/conf.h"
#include "settings/menu_style.h"

std::string PCTPath(std::string_view name) { return DataPath(name); }

namespace {

// Reads the PCT lines in order. After a malformed number the read error
// stays pending: every later value reads as "" or 0, and the caller treats
// the grid file as unopenable.
struct PctReader {
  dos::TextFile& f;
  int err = 0;

  std::string Line(std::size_t cap) { return err != 0 ? std::string() : f.ReadLn(cap); }
  std::string Text(std::size_t cap = 255) { return SettingText(Line(cap)); }
  Real Number() {
    Real v = 0;
    if (err != 0) return 0;
    err = f.ReadReal(v);
    if (err != 0) return 0;
    f.SkipLine();
    return v;
  }
  Integer Int() {
    long v = 0;
    if (err != 0) return 0;
    err = f.ReadInteger(v);
    if (err != 0) return 0;
    f.SkipLine();
    return ToInt(v);
  }
};

}  // namespace

void WritePCT(std::string_view path) {
  RestoreGridStyle();
  dos::TextFile f;
  f.Assign(path);
  if (int e = f.Rewrite(); e != 0) throw RunError{e};
  f.WriteLn("    ****  PCT-файл для программы ZERK ****"_866);
  f.WriteLn(ValueLine(cfg.dir, "   { Директория для граф.файлов }"_866));
  f.WriteLn(ValueLine(cfg.Drv, "   { Устанавливаемый граф.драйвер }"_866));
  f.WriteLn(ValueLine(StrReal(cfg.Scl, 12), "   { Экранный масштаб по вертикали }"_866));
  f.WriteLn(ValueLine(cfg.XYfile, "   { Имя файла с данными о сетке }"_866));
  f.WriteLn(ValueLine(cfg.Ffile, "   { Имя файла с данными о функции }"_866));
  f.WriteLn(ValueLine(cfg.Stl, "   { Стиль изображения }"_866));
  f.WriteLn(ValueLine(cfg.Grd, "   { Изображать или не изображать сетку }"_866));
  f.WriteLn(ValueLine(StrInt(lev.nISO), "   { Кол-во изолиний }"_866));
  f.WriteLn(ValueLine(lev.mnLv, "   { Минимальный уровень }"_866));
  f.WriteLn(ValueLine(lev.mxLv, "   { Максимальный уровень }"_866));
  f.WriteLn(ValueLine(lev.zrLv, "   { Нулевой уровень }"_866));
  f.WriteLn(ValueLine(StrReal(trf.sl, 12), "   { Общий относительный масштаб }"_866));
  f.WriteLn(ValueLine(StrReal(trf.sf, 12), "   { Относительный масштаб по вертикали }"_866));
  f.WriteLn(ValueLine(StrInt(trf.Op.X), "   { Положение по X }"_866));
  f.WriteLn(ValueLine(StrInt(trf.Op.Y), "   { Положение по Y }"_866));
  f.WriteLn(ValueLine(cfg.ScPr, "   { Kудa будeт вывoд изoбpaжeния }"_866));  // K, a, e, o, o, p, a, e Latin
  f.WriteLn(lev.EditIso);
  if (lev.EditIso == words::kEdited)
    for (Integer i = 1; i <= lev.nISO; ++i) f.WriteLn(StrReal(LevAt(i), 15));
  if (int e = f.Close(); e != 0) throw RunError{e};
}

Byte SavePCT(AnchorType at, Byte pctOn) {
  if (pctOn == 0) {
    Error(16, kBoxWarning);
  } else {
    std::string nm = cfg.PCTfile;
    MnuType place;  // the prompt hangs below its item 1
    place.x1[1] = at.x;
    place.y1[1] = at.y;
    for (;;) {
      Real rl = 0;
      Integer in = 0;
      char code = LoadNm(nm, rl, in, place, lang::Tr(" Введите имя PCT-файла "_866), 0, 0, 1, 30, 10, kNmText, 0, 0);
      if (code == key::kEsc) break;
      if (code != key::kEnter) continue;
      if (nm == "?" || nm.empty()) {
        Beep();
        continue;
      }
      std::string typed = StUpCase(nm);
      if (typed.size() > 79) typed.resize(79);
      std::string d, name, ext;
      dos::FSplit(typed, d, name, ext);
      if (name.size() > 8) name.resize(8);
      name += ".PCT";
      cfg.PCTfile = name;
      WritePCT(PCTPath(cfg.PCTfile));
      break;
    }
  }
  SetTxtColor(1, 14, 11, 4);
  return 5;
}

int ReadPCTSettings(dos::TextFile& f, SettingsState& c, LevelState& l, TransformState& t) {
  PctReader rd{f};
  rd.f.SkipLine();
  c.dir = rd.Text();
  if (c.dir.empty()) c.dir = std::string(".");
  c.Drv = rd.Text();
  c.Scl = rd.Number();
  c.XYfile = rd.Text(12);
  c.Ffile = rd.Text(12);
  c.Stl = rd.Text();
  c.Grd = rd.Text();
  l.nISO = rd.Int();
  l.mnLv = rd.Text();
  l.mxLv = rd.Text();
  l.zrLv = rd.Text();
  t.sl = rd.Number();
  t.sf = rd.Number();
  t.Op.X = rd.Int();
  t.Op.Y = rd.Int();
  c.ScPr = rd.Text();
  l.EditIso = rd.Line(255);
  if (l.EditIso == words::kEdited) {
    if (l.nISO < 0 || l.nISO > 100) throw RunError{kErrRange};
    for (Integer i = 1; i <= l.nISO; ++i) l.LevISO[static_cast<std::size_t>(i)] = rd.Number();
  }
  return rd.err;
}

std::string TaskDataDir(std::string_view task_dir, std::string_view dir) {
  const bool drive = dir.size() >= 2 && dir[1] == ':';
  if (drive || (!dir.empty() && (dir[0] == '/' || dir[0] == '\\'))) return std::string(dir);
  std::string out(task_dir);
  if (dir.empty() || dir == ".") return out;
  if (out.empty() || (out.back() != '/' && out.back() != '\\')) out += '/';
  return out + std::string(dir);
}

void ReadPCT(std::string_view task_dir) {
  SetTxtColor(1, 15, 1, 15);
  dos::TextFile f;
  f.Assign(PCTPath(cfg.PCTfile));
  if (f.Reset() != 0) {
    Error(14, kBoxError);
    return;
  }
  const int err = ReadPCTSettings(f, cfg, lev, trf);
  if (!task_dir.empty()) cfg.dir = TaskDataDir(task_dir, cfg.dir);
  SetnISOmax();
  f.Close();
  if (err != 0) {
    XYOpenFailed(true, kBoxError);
    return;
  }
  if (ChkXY(true, kBoxError) != 0) return;
  if (cfg.Stl == words::kGrid) {
    cfg.Grd = words::kOn;
  } else if (ChkF(true, kBoxError) != 0) {
    return;
  }
  cfg.SavePos = words::kYes;
}
