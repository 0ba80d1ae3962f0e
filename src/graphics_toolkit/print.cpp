/*
 * Turns a rectangle of the graphics screen into ESC/P bytes and delivers them to the printer or to
 * a named file. Print runs the dialogue: it asks for target, margins and scale, lets GetPctPos
 * shrink the rectangle, and passes it to PrintScreen, which collects the whole stream in memory
 * before Deliver sends it. A tone picture bound for the printer may be followed by a second stream
 * with its legend. The prompt position and the bytes no spooler took are shared through prs, so
 * Print resets and fills it before anything is delivered.
 */
#include "graphics_toolkit/print.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "core/cp866.h"
#include "core/lang.h"
#include "core/numtext.h"
#include "core/state_reset.h"
#include "dos/dos.h"
#include "dos/spooler.h"
#include "graphics_toolkit/bmp.h"
#include "graphics_toolkit/cursor.h"
#include "graphics_toolkit/gedit.h"
#include "graphics_toolkit/gmenu.h"
#include "graphics_toolkit/gscr.h"
#include "graphics_toolkit/numtext_short.h"
#include "model/state.h"
#include "pc/crt.h"
#include "pc/keys.h"

namespace {

constexpr std::string_view kWhere = "КУДА НАПРАВИТЬ ВЫХОДНОЙ ПОТОК ДАННЫХ ?"_866;
constexpr std::string_view kPrinterOn =
    "ВКЛЮЧИТЕ ПРИНТЕР.  [Enter]-для продолжения, [Esc]-для пропуска печати рисунка."_866;
constexpr std::string_view kNamePrompt = "ВВЕДИТЕ ИМЯ PRN-ФАЙЛА: "_866;
constexpr std::string_view kBadName = "НЕВЕРНОЕ ИМЯ ФАЙЛА В СИСТЕМЕ. Нажмите любую клавишу..."_866;
constexpr std::string_view kTop = "ВВЕДИТЕ ВЕРХНИЙ ОТСТУП (см):"_866;
constexpr std::string_view kLeft = "ВВЕДИТЕ ЛЕВЫЙ ОТСТУП (см):"_866;
constexpr std::string_view kMult = "УСТАНОВИТЕ УВЕЛИЧЕНИЕ (пиксель:пин):"_866;
constexpr std::string_view kNotReady = "ПРИНТЕР НЕ ГОТОВ! Включите принтер."_866;
constexpr std::string_view kPrinting = "ПОДОЖДИТЕ НЕМНОГО. Печатаю рисунок.  ОСТАЛОСЬ 100%"_866;
constexpr std::string_view kScanning = "ПОДОЖДИТЕ НЕМНОГО. Сканирую экран.  ОСТАЛОСЬ 100%"_866;
constexpr std::string_view kLegendAsk = "ПЕЧАТАТЬ РАСШИФРОВКУ ЛЕГЕНДЫ ПОД РИСУНКОМ ?"_866;
constexpr std::string_view kFont = "УСТАНОВИТЕ ШРИФТ:"_866;
constexpr std::string_view kLegendWait = "ПОДОЖДИТЕ НЕМНОГО. Печатаю расшифровку легенды."_866;
constexpr std::string_view kNoSpooler = "ПРИНТЕР НЕ УСТАНОВЛЕН: ПОТОК ЗАПИСАН В ФАЙЛ prn. Нажмите любую клавишу..."_866;
constexpr std::string_view kNoSpoolerNoFile =
    "ПРИНТЕР НЕ УСТАНОВЛЕН, ФАЙЛ prn НЕ ЗАПИСАН. Нажмите любую клавишу..."_866;
constexpr std::string_view kPrinterDevice = "prn";

constexpr Byte ED[] = {0x1B, 0x40};
constexpr Byte CRL[] = {0x0D, 0x1B, 0x4A, 0x17, 0x0D};
// The command AddEscL builds, with the count fixed at 1: exactly one data byte, kZero in
// AddTopMargin, has to follow it.
constexpr Byte QTM[] = {0x1B, 0x4C, 0x01, 0x00};
constexpr Byte kZero = 0x00;
constexpr Byte RetChar = 0x0D;

// State of one printing dialogue.
struct PrintState {
  Byte prnt = 1;               // legend font: 1 Standart, 2 Condensed
  Integer xi = 0, yi = 0;      // prompt line of the dialogue
  std::vector<Byte> fallback;  // what went to the file "prn" in this dialogue
};
PrintState prs;

void Add(std::vector<Byte>& out, const Byte* p, std::size_t n) { out.insert(out.end(), p, p + n); }
template <std::size_t N>
void Add(std::vector<Byte>& out, const Byte (&a)[N]) {
  Add(out, a, N);
}
// The count goes low byte first: 640 is 0x0280 and is sent as 0x80, 0x02. The caller must append
// exactly n data bytes next, or the printer takes later commands for dots.
void AddEscL(std::vector<Byte>& out, Word n) {
  const Byte q[] = {0x1B, 0x4C, static_cast<Byte>(n & 0xFF), static_cast<Byte>(n >> 8)};
  Add(out, q);
}

void ClearPrompt(Integer xi, Integer yi) { ClearRect(xi, yi, GetMaxX(), yi + 8); }

// Percentage still to do, 75 for rest 150 of span 200. A rectangle one row high has span 0 and
// gives 0 instead of a division by zero.
long long Share(int rest, int span) { return span == 0 ? 0 : Round(rest * 100.0 / span); }

// The empty bands of the top margin.
void AddTopMargin(std::vector<Byte>& out, Integer tm) {
  // A negative margin counts as none. For 2.54 cm TopMarginUnits gives 75, and 75 / 8 = 9.4 rounds
  // to 9 empty bands.
  const long long bands = Round(std::max<Integer>(tm, 0) / 8.0);
  for (long long k = 0; k < bands; ++k) {
    Add(out, QTM);
    out.push_back(kZero);
    Add(out, CRL);
  }
}

// One band of eight pins whose top screen row is y.
void AddBand(std::vector<Byte>& out, const ViewPortType& w, Integer y, Byte mult, Integer lm) {
  const Integer left = std::max<Integer>(lm, 0);
  // Must equal the number of bytes the loop below pushes: columns 0 to 639 at mult 2 make 1280.
  const int n = (w.x2 - w.x1 + 1) * mult;
  out.push_back(RetChar);
  // The margin is a graphics run of its own, made of blank columns, so it is measured in the same
  // columns as the picture.
  AddEscL(out, static_cast<Word>(left));
  out.insert(out.end(), static_cast<std::size_t>(left), kZero);
  AddEscL(out, static_cast<Word>(n));
  for (Integer x = w.x1; x <= w.x2; ++x) {
    Byte b = cbyte(x, y, mult);
    // 1Ah would end the stream on the way to the printer.
    if (b == 0x1A) b = 0x19;
    // Repeating the column widens the picture by the factor cbyte uses for its height, which keeps
    // the proportions.
    for (int k = 0; k < mult; ++k) out.push_back(b);
  }
  Add(out, CRL);
}

// The file is closed even after a failed write, and the write's code takes precedence over the
// close's. A failure leaves as RunError, unlike in SendToPrinter, which returns a result.
void WriteFile(std::string_view name, const std::vector<Byte>& bytes) {
  dos::BinFile f;
  int code = f.Rewrite(name);
  if (code != 0) throw RunError{code};
  code = f.BlockWrite(bytes.data(), bytes.size());
  const int close_code = f.Close();
  if (code == 0) code = close_code;
  if (code != 0) throw RunError{code};
}

// Sends a finished stream to device: the printer or the named file.
void Deliver(std::string_view device, const std::vector<Byte>& bytes) {
  if (device != kPrinterDevice) {
    WriteFile(device, bytes);
    return;
  }
  const PrinterResult r = SendToPrinter(bytes);
  if (r == PrinterResult::Spooled) return;
  // Reached only when the spooler did not take the stream. The message replaces the prompt line
  // and waits for a key, since the dialogue would otherwise overwrite it at once.
  ClearPrompt(prs.xi, prs.yi);
  OutTextXY(prs.xi, prs.yi, r == PrinterResult::InFile ? lang::Tr(kNoSpooler) : lang::Tr(kNoSpoolerNoFile));
  ReadKey();
  ClearPrompt(prs.xi, prs.yi);
}

// Asks for the name of the printer file until one can be created.
std::string AskPrnName(Integer xi, Integer yi, std::string_view dir, std::string_view name) {
  const std::string def = OutputDefaultName(dir, name, ".PRN");
  std::string st = def;
  // Esc empties the field and asks again, so the loop is left only with a name that passed
  // CheckOutputName. A refused name brings the default back.
  for (;;) {
    ClearPrompt(xi, yi);
    OutTextXY(xi, yi, lang::Tr(kNamePrompt));
    // Cut before x is computed, so that x lies at most one past the longest line the field takes.
    if (st.size() > static_cast<std::size_t>(kGLineMax)) st.resize(kGLineMax);
    Integer x = ToInt(static_cast<long>(st.size()) + 1);
    const char c = StrGEdit(PointType{ToInt(xi + 200), yi}, st, x, "", false);
    if (c == key::kEsc) {
      st.clear();
      continue;
    }
    if (st.empty()) st = "nonname.prn";
    if (dos::CheckOutputName(st) == 0) return st;
    ClearPrompt(xi, yi);
    OutTextXY(xi, yi, lang::Tr(kBadName));
    ReadKey();
    st = def;
  }
}

void PrintLegend(std::string_view Fname, std::string_view device, Integer xi, Integer yi) {
  prs.prnt = SetAlter(xi, yi, lang::Tr(kFont), "24|112", "0|0", "Standart|Condensed");
  const Real top = AskRl(xi, yi, lang::Tr(kTop));
  const Real left = AskRl(xi, yi, lang::Tr(kLeft));
  OutTextXY(xi, yi, lang::Tr(kNotReady));
  ClearPrompt(xi, yi);
  OutTextXY(xi, yi, lang::Tr(kLegendWait));
  std::vector<Byte> out;
  // Bytes go to a separate stream; when they end up in the file "prn", SendToPrinter puts them
  // after the picture.
  LegendStream(prs.prnt, top, left, Fname, lev.Bnd, out);
  Deliver(device, out);
}

}  // namespace

Integer LeftMarginCols(Real cm) { return ToInt(Round(cm * 100 / 2.1)); }
Integer TopMarginUnits(Real cm) { return ToInt(Round(cm * 100 / 3.4)); }

// The top row is the highest bit. At mult 2 each row fills two pins and only four rows are read:
// if just row y + 1 is lit, j = 2 and 3 give 0x20 | 0x10 = 0x30.
Byte cbyte(Integer x, Integer y, Byte mult) {
  Byte b = 0;
  for (int j = 0; j < 8; ++j)
    if (GetPixel(x, y + j / mult) != 0) b = static_cast<Byte>(b | (0x80 >> j));
  return b;
}

void PrintStream(const ViewPortType& w, Byte mult, Integer lm, Integer tm, std::vector<Byte>& out,
                 const std::function<void(int y)>& band_done) {
  Add(out, ED);
  AddTopMargin(out, tm);
  // The step is the number of rows cbyte reads, so mult must divide 8. The last band is a whole
  // one: rows 0 to 9 at mult 1 give bands at 0 and 8, the second reading rows 8 to 15.
  for (int y = w.y1; y <= w.y2; y += 8 / mult) {
    AddBand(out, w, ToInt(y), mult, lm);
    if (band_done) band_done(y);
  }
  Add(out, ED);
}

// Nine bounds make eight intervals, set two to a line: odd entries begin with the left margin, and
// entries 2, 4 and 6 end the line.
void LegendStream(Byte prnt, Real top, Real left, std::string_view Fname, const std::array<Single, 9>& Bnd,
                  std::vector<Byte>& out) {
  const Byte font[] = {0x1B, static_cast<Byte>(prnt == 2 ? 0x0F : 0x12)};
  Add(out, font);
  const long long lines = Round(std::max<Real>(top, 0) / 0.4);
  for (long long k = 0; k < lines; ++k) Add(out, reinterpret_cast<const Byte*>("\r\n"), 2);
  // Condensed type needs 1.7 times the blanks for the same margin: 2.4 cm is 10 blanks in font 1
  // and 17 in font 2.
  const Real lmi = prnt == 2 ? 1.7 : 1.0;
  const long long blanks = Round(std::max<Real>(left, 0) * lmi / 0.24);
  for (int i = 1; i <= 8; ++i) {
    if (i % 2 == 1) out.insert(out.end(), static_cast<std::size_t>(blanks), ' ');
    std::string low = StrReal(Bnd[i - 1], 11), high = StrReal(Bnd[i], 11);
    // The second argument must be the field width given to StrReal above.
    DelZero(low, 11);
    DelZero(high, 11);
    std::string t = StrInt(i) + " - " + low + " < " + std::string(Fname) + " < " + high + "    ";
    // A long Fname costs the end of the entry first, the upper bound, but cannot push the second
    // column further than 50 characters.
    if (t.size() > 50) t.resize(50);
    Add(out, reinterpret_cast<const Byte*>(t.data()), t.size());
    if (i == 2 || i == 4 || i == 6) Add(out, reinterpret_cast<const Byte*>("\r\n"), 2);
  }
  // Back to the type of font 1, so that condensed printing does not carry over to what is printed
  // next.
  const Byte dc2[] = {0x1B, 0x12};
  Add(out, dc2);
}

void ResetPrint() { prs = PrintState{}; }

PrinterResult SendToPrinter(const std::vector<Byte>& bytes) {
  if (dos::Spool(bytes)) return PrinterResult::Spooled;
  // Without a spooler the stream is kept in the file "prn"; the streams of
  // one dialogue follow each other there as on paper. A missing printer is
  // no reason to end the program, so a failed write is only reported.
  prs.fallback.insert(prs.fallback.end(), bytes.begin(), bytes.end());
  dos::BinFile f;
  if (f.Rewrite(kPrinterDevice) != 0) return PrinterResult::Lost;
  const int code = f.BlockWrite(prs.fallback.data(), prs.fallback.size());
  // Closed before the result is judged, as an error may show up only here. After a loss the bytes
  // stay in prs.fallback and go out with the dialogue's next stream.
  const int close_code = f.Close();
  return code == 0 && close_code == 0 ? PrinterResult::InFile : PrinterResult::Lost;
}

void GetPctPos(ViewPortType& w, Integer xi, Integer yi) {
  // Eight pixels a character: the width is right as long as the text holds one byte per character,
  // as code page 866 does.
  ClearRect(xi, yi, xi + 8 * static_cast<int>(lang::Tr(kScanning).size()), yi + 8);
  OutTextXY(xi, yi, lang::Tr(kScanning));
  // The bounds start crossed over, so the first lit pixel sets all four. With nothing lit they
  // stay crossed, and PrintStream then makes no bands. The prompt is already on the screen, so it
  // must lie outside w or its pixels would count.
  int minx = w.x2, miny = w.y2, maxx = w.x1, maxy = w.y1;
  for (int j = w.y1 + 1; j <= w.y2 - 1; ++j) {
    for (int i = w.x1 + 1; i <= w.x2 - 1; ++i) {
      if (GetPixel(i, j) == 0) continue;
      minx = std::min(minx, i);
      miny = std::min(miny, j);
      maxx = std::max(maxx, i);
      maxy = std::max(maxy, j);
    }
    ShowRemaining(xi, yi, lang::Tr(kScanning).size(), Share(w.y2 - j, w.y2 - w.y1));
  }
  ClearRect(xi, yi, xi + 8 * static_cast<int>(lang::Tr(kScanning).size()), yi + 8);
  w.x1 = ToInt(minx);
  w.y1 = ToInt(miny);
  w.x2 = ToInt(maxx);
  w.y2 = ToInt(maxy);
}

void PrintScreen(const ViewPortType& w, Byte mult, Integer lm, Integer tm, bool Info, Integer xi, Integer yi,
                 std::string_view device) {
  if (Info) ClearPrompt(xi, yi);
  OutTextXY(xi, yi, lang::Tr(kNotReady));
  ClearPrompt(xi, yi);
  if (Info) OutTextXY(xi, yi, lang::Tr(kPrinting));
  // The bands are read off the screen with the prompt on it, as they go.
  std::vector<Byte> out;
  PrintStream(w, mult, lm, tm, out, [&](int y) {
    if (Info) ShowRemaining(xi, yi, lang::Tr(kPrinting).size(), Share(w.y2 - y, w.y2 - w.y1));
  });
  Deliver(device, out);
  if (Info) ClearPrompt(xi, yi);
}

// The caller's w is changed: it comes back shrunk to the drawn part when the picture is printed.
void Print(PictureStyle Stl, std::string_view Fname, ViewPortType& w, Integer xi, Integer yi, std::string_view dir,
           std::string_view name) {
  SetCprc();
  ResetPrint();
  prs.xi = xi;
  prs.yi = yi;
  std::string device;
  bool picture = true;
  const Byte devType = SetAlter(xi, yi, lang::Tr(kWhere), "24|112", "0|0", lang::Tr("Принтер|Файл"_866));
  if (devType == 1) {
    ClearPrompt(xi, yi);
    device = std::string(kPrinterDevice);
    OutTextXY(xi, yi, lang::Tr(kPrinterOn));
    const char c = ReadKey();
    ClearPrompt(xi, yi);
    // Esc skips only the picture; the legend question below is still asked for a tone picture.
    picture = c != key::kEsc;
  } else {
    ClearPrompt(xi, yi);
    device = AskPrnName(xi, yi, dir, name);
  }
  if (picture) {
    ClearPrompt(xi, yi);
    const Real top = AskRl(xi, yi, lang::Tr(kTop));
    const Real left = AskRl(xi, yi, lang::Tr(kLeft));
    const Byte mult = SetAlter(xi, yi, lang::Tr(kMult), "24|72", "0|0", "1:1|1:2");
    GetPctPos(w, 0, ToInt(GetMaxY() - 20));
    PrintScreen(w, mult, LeftMarginCols(left), TopMarginUnits(top), true, xi, yi, device);
  }
  // Only the printer gets a legend. WriteFile starts its file anew, so a second stream sent to a
  // named file would replace the picture.
  if (device == kPrinterDevice && Stl == PictureStyle::kTone &&
      SetAlter(xi, yi, lang::Tr(kLegendAsk), "24|64", "0|0", lang::Tr("Да|Нет"_866)) == 1)
    PrintLegend(Fname, device, xi, yi);
  ClearPrompt(xi, yi);
}

namespace {
// The constant exists only so that its initialiser registers ResetPrint at program start.
[[maybe_unused]] const bool kStateReset = rt::RegisterStateReset(rt::kRankGraphicsToolkit, ResetPrint);
}  // namespace
