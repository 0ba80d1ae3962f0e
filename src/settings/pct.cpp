/*
 * Saves and restores a picture task as a PCT text file: a title, seventeen settings, one to a
 * line, and the level table if it was edited by hand. WritePCT and ReadTask hold the format
 * between them, so their line order must change together, along with the line numbers in
 * CheckPCTFile's messages. ReadTask draws its values through PctReader, which remembers the first
 * error. ReadPCT fills the live cfg, lev and trf and then checks the grid and function files,
 * while CheckPCTFile reads into local records and only reports.
 */
#include "settings/pct.h"

#include "core/lang.h"
#include "core/numtext.h"
#include "dos/dos.h"
#include "grid/files.h"
#include "model/drivers.h"
#include "model/levels.h"
#include "pc/keys.h"
#include "settings/conf.h"
#include "settings/menu_style.h"
#include "text_toolkit/msgbox.h"
#include "text_toolkit/strutil.h"
#include "text_toolkit/txtscr.h"

std::string PCTPath(std::string_view name) { return DataPath(name); }

namespace {

// Reads the PCT lines in order. After a malformed number the read error
// stays pending: every later value reads as "" or 0, and the caller treats
// the grid file as unopenable.
struct PctReader {
  // Borrowed: the caller opens the file and must keep it alive as long as the reader.
  dos::TextFile& f;
  int err = 0;
  // The first line that was empty where a number was due: the read took
  // the next line's token, and what follows is read one line off.
  long gap = 0;
  bool ended = false;  // a value was wanted past the end of the file

  // An end of file met after a read error is not recorded, so ended tells of a short file only
  // while the numbers were good.
  bool Ends() {
    if (err == 0 && f.Eof()) ended = true;
    return ended;
  }
  std::string Line(std::size_t cap) {
    Ends();
    return err != 0 ? std::string() : f.ReadLn(cap);
  }
  // The cap goes to the line read, before SettingText cuts the comment. With 12, a full 8.3 name
  // just fits, and a shorter one brings part of its comment along, which is then cut off.
  std::string Text(std::size_t cap = 255) { return SettingText(Line(cap)); }
  template <class T, class Convert>
  auto Read(int (dos::TextFile::*read)(T&), Convert convert) -> decltype(convert(T{})) {
    T v = 0;
    Ends();
    if (err != 0) return 0;
    const long due = f.Line();
    err = (f.*read)(v);
    if (gap == 0 && f.Line() != due) gap = due;
    if (err != 0) return 0;
    // Converted on its own line, so that a value out of range fails there.
    const auto value = convert(v);
    // Drops the rest of the line, its comment, so that the next value starts on a line of its own.
    f.SkipLine();
    return value;
  }
  Real Number() {
    return Read(&dos::TextFile::ReadReal, [](Real v) { return v; });
  }
  Integer Int() {
    return Read(&dos::TextFile::ReadInteger, [](long v) { return ToInt(v); });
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
  f.WriteLn(ValueLine(cfg.Stl.Word(), "   { Стиль изображения }"_866));
  f.WriteLn(ValueLine(cfg.Grd.Word(), "   { Изображать или не изображать сетку }"_866));
  f.WriteLn(ValueLine(StrInt(lev.nISO), "   { Кол-во изолиний }"_866));
  f.WriteLn(ValueLine(lev.mnLv, "   { Минимальный уровень }"_866));
  f.WriteLn(ValueLine(lev.mxLv, "   { Максимальный уровень }"_866));
  f.WriteLn(ValueLine(lev.zrLv, "   { Нулевой уровень }"_866));
  f.WriteLn(ValueLine(StrReal(trf.sl, 12), "   { Общий относительный масштаб }"_866));
  f.WriteLn(ValueLine(StrReal(trf.sf, 12), "   { Относительный масштаб по вертикали }"_866));
  f.WriteLn(ValueLine(StrInt(trf.Op.X), "   { Положение по X }"_866));
  f.WriteLn(ValueLine(StrInt(trf.Op.Y), "   { Положение по Y }"_866));
  f.WriteLn(ValueLine(cfg.ScPr.Word(), "   { Kудa будeт вывoд изoбpaжeния }"_866));  // K, a, e, o, o, p, a, e Latin
  f.WriteLn(lev.EditIso.Word());
  if (lev.EditIso == LevelSection::kEdited)
    for (Integer i = 1; i <= lev.nISO; ++i) f.WriteLn(StrReal(LevAt(i), 15));
  if (int e = f.Close(); e != 0) throw RunError{e};
}

Byte SavePCT(AnchorType at, Byte pctOn) {
  if (pctOn == 0) {
    Error(16, kBoxWarning);
  } else {
    // A copy, so Esc leaves cfg.PCTfile as it was.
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
      // Only the base name of the entry is kept: "sub\longfilename.txt" becomes "LONGFILE.PCT",
      // without its folder and extension, and PCTPath decides where it goes.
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

namespace {

// Fills the records as it goes, so a failure leaves the earlier values in place. After a malformed
// number the later texts are empty and the later numbers 0, except that dir becomes "." and Scl
// passes through StretchSetting.
void ReadTask(PctReader& rd, SettingsState& c, LevelState& l, TransformState& t) {
  rd.f.SkipLine();
  c.dir = rd.Text();
  if (c.dir.empty()) c.dir = std::string(".");
  c.Drv = rd.Text();
  c.Scl = StretchSetting(rd.Number());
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
  // Read raw, since WritePCT puts no comment after this word.
  l.EditIso = rd.Line(255);
  if (l.EditIso == LevelSection::kEdited) {
    // Tested before the loop, because nISO comes from the file and serves as the index into
    // LevISO.
    if (l.nISO < 0 || l.nISO > 100) throw RunError{kErrRange};
    for (Integer i = 1; i <= l.nISO; ++i) l.LevISO[static_cast<std::size_t>(i)] = rd.Number();
  }
}

}  // namespace

// Returns 0 or the code of the first malformed number; a value out of range leaves as a RunError
// instead.
int ReadPCTSettings(dos::TextFile& f, SettingsState& c, LevelState& l, TransformState& t) {
  PctReader rd{f};
  ReadTask(rd, c, l, t);
  // The failure is where the lines went off, not where that showed.
  if (rd.err != 0 && rd.gap != 0) dos::fs.LastReadFault = dos::ReadFaultType{f.Name(), rd.gap, ""};
  return rd.err;
}

// An empty result means that the task passed. The malformed number is tested first, because it
// blanks the values after it and would otherwise show up as a missing driver or style.
std::string CheckPCTFile(std::string_view path) {
  dos::TextFile f;
  f.Assign(path);
  if (int e = f.Reset(kPCTBytesMax); e != 0)
    return e == kErrTooLarge ? "larger than a picture task can be" : dos::ErrorText(e);
  SettingsState c;
  LevelState l;
  TransformState t;
  PctReader rd{f};
  try {
    ReadTask(rd, c, l, t);
  } catch (const RunError& e) {
    return "a value out of range (run-time error " + std::to_string(e.code) + ")";
  }
  if (rd.err != 0) return "a malformed number";
  if (rd.ended) return "it ends before its last value";
  if (FindDriver(c.Drv) == nullptr) return "no graphics driver on line 3";
  if (c.Scl < 0 || c.Scl > 1000) return "no vertical stretch from 0 to 1000 on line 4";
  if (c.Stl == PictureStyle::kOther) return "no picture style on line 7";
  if (c.Grd == OnOff::kOther) return "no grid setting on line 8";
  if (c.ScPr == Output::kOther) return "no output medium on line 17";
  if (l.EditIso == LevelSection::kOther) return "no level section on line 18";
  return {};
}

// A path with a drive or a leading slash stays as it is, and an empty one or "." means the task's
// own folder. Others are joined to it: "/tasks" and "DATA" give "/tasks/DATA".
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
  if (f.Reset(kPCTBytesMax) != 0) {
    Error(14, kBoxError);
    return;
  }
  // The live settings are overwritten even if this returns an error; only a file that fails to
  // open leaves them alone.
  const int err = ReadPCTSettings(f, cfg, lev, trf);
  if (!task_dir.empty()) cfg.dir = TaskDataDir(task_dir, cfg.dir);
  // The level limit is set again because the driver may have changed, as after the driver choice
  // in ConfigItem.
  SetnISOmax();
  f.Close();
  if (err != 0) {
    XYOpenFailed(true, kBoxError);
    return;
  }
  if (ChkXY(true, kBoxError) != 0) return;
  if (cfg.Stl == PictureStyle::kGrid) {
    cfg.Grd = OnOff::kOn;
  } else if (ChkF(true, kBoxError) != 0) {
    return;
  }
  // Reached only when the checks have passed; the early returns leave SavePos unchanged.
  cfg.SavePos = YesNo::kYes;
}
