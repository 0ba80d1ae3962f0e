/*
 * Turns a numbered message into a translated two-line box, waits for a key and puts the screen
 * back. Error looks the code up first, so a bad code fails whether or not a sink is set; then a
 * sink in g_sink answers in place of the box, and without one ShowBox draws it. ErrorT goes
 * straight to ShowBox with its own table. MessageSinkScope swaps g_sink for its lifetime; nested
 * scopes must end in reverse order, because each holds the sink it displaced.
 */
#include "text_toolkit/msgbox.h"

#include <array>
#include <string>
#include <string_view>

#include "core/cp866.h"
#include "core/lang.h"
#include "core/numtext.h"
#include "core/state_reset.h"
#include "pc/crt.h"
#include "text_toolkit/txtscr.h"

namespace {

struct MsgType {
  lang::Text l1, l2;
};

// Messages of the main program.
constexpr std::array<MsgType, 20> kETxt = {{
    {"  Параметры по умолчанию не установлены"_866, "      (отсутствует файл CONFIG.ZRK)"_866},
    {"          Не найден граф.драйвер"_866, " Установите имя директории для BGI-драйверов"_866},
    {"  Неверное имя директории для граф. файлов "_866, "             или XY-файла"_866},
    {"         Неверный формат XY-файла."_866, "           Поищите другой файл"_866},
    {"   Нет F2D-файла с установленным именем."_866, "           Поищите другой файл"_866},
    {"  В директории нет подходящих F2D-файлов"_866, "     или неверный формат F2D-файла. "_866},
    {"  Директория для граф. файлов не установлена."_866, "           Установите директорию"_866},
    {"  В установленной директории нет XY-файлов."_866, "       Установите другую директорию"_866},
    {"  В установленной директории нет F2D-файлов."_866, "       Установите другую директорию"_866},
    {"        Недопустимый тип F2D-файла."_866, "   Проверьте строку 2 в этом F2D-файле."_866},
    {"         Неверный формат F2D-файла."_866, "          Поищите другой F2D-файл"_866},
    {"          Слишком большой XY-файл"_866, "             ( nX*nY)>16000 )"_866},
    {"           Отсутствуют PCT-файлы"_866, " или неверное имя директории для граф.файлов"_866},
    {"         Неверный формат PCT-файла"_866, " или неверное имя директории для граф.файлов"_866},
    {"   Слишком малый размер сетки для F2D-файла  "_866, "    ( min(nX,nY)<6 при F2D-файле типа 2 )    "_866},
    {"Сохранение параметров изображения в PCT-файле"_866, "возможно только после построения  изображения"_866},
    {"  Кол-во изолиний превышает максимально   "_866, " допустимое для установленного видеорежима "_866},
    {"  Кол-во записей в XY-файле не соответствует"_866, "         заданному размеру сетки"_866},
    {"  Кол-во записей в F-файле не соответствует"_866, "         заданному размеру сетки"_866},
    {"   Возможно неверный формат граф. файлов"_866, "            Run-Time Error"_866},
}};

// The toolkit's own messages.
constexpr std::string_view kBlank44 = "                                            ";
constexpr std::array<MsgType, 3> kETxtT = {{
    {"  Кол-во изолиний превышает максимально   "_866, " допустимое для установленного видеорежима "_866},
    {kBlank44, kBlank44},
    {kBlank44, kBlank44},
}};

// Equals the cleared interior of ShowBox, columns 18 to 62, so a line cannot run into the frame at
// column 63.
constexpr int kFieldWidth = 45;

// Cuts and pads after the translation, since a translated text may differ in length from its
// source.
std::string Field(lang::Text text) {
  std::string s(lang::Tr(text).substr(0, kFieldWidth));
  s.resize(kFieldWidth, ' ');
  return s;
}

// Shows the box; with show_code the failure code follows the second line.
char ShowBox(const MsgType& msg, Integer pr, bool show_code, int fail_code) {
  // The caller's colours are kept here because SetTxtColor overwrites them in ts; ViewWnd brings
  // back cells only, not the current pair.
  Byte bk = ts.BkColor, tx = ts.TxtColor, ibk = ts.IBkColor, itx = ts.ITxtColor;
  SetTxtColor(4, 14, 4, 14);
  Beep();
  WndType outer{15, 9, 65, 16};
  BufType buf;
  // Has to come before the clearing. The buffer takes 51 columns by 8 rows at 2 bytes a cell, 816
  // bytes.
  SaveWnd(outer, buf, true);
  ClsWnd(outer);
  WndType frame{17, 10, 63, 15};
  switch (pr) {
    case 1: PutRmk(frame, 2, "", lang::Tr(" ПРЕДУПРЕЖДЕНИЕ! "_866), false); break;
    case 2: PutRmk(frame, 2, "", lang::Tr(" ОШИБКА! "_866), false); break;
    case 3:
      PutRmk(frame, 2, lang::Tr(" [Esc]-отменить, [Enter]-продолжить "_866), lang::Tr(" ПРЕДУПРЕЖДЕНИЕ! "_866), false);
      break;
    // Another kind gets no frame, but the texts and the wait for a key follow as usual.
    default: break;
  }
  ClsWnd(WndType{18, 11, 62, 14});
  GotoXY(18, 12);
  Write(Field(msg.l1));
  GotoXY(18, 13);
  Write(Field(msg.l2));
  if (show_code) {
    // The Russian second line of message 20 is 26 characters long, columns 18 to 43, so the number
    // at column 45 follows one blank.
    GotoXY(45, 13);
    Write(StrInt(fail_code));
  }
  char c = ReadKey();
  SetTxtColor(bk, tx, ibk, itx);
  ViewWnd(outer, buf, true);
  return c;
}

}  // namespace

namespace {

MessageSinkType g_sink;  // empty: the box
[[maybe_unused]] const bool kStateReset = rt::RegisterStateReset(rt::kRankTextToolkit, [] { g_sink = nullptr; });

const MsgType& Message(Integer code) {
  if (code < 1 || code > static_cast<Integer>(kETxt.size())) throw RunError{kErrRange};
  return kETxt[code - 1];
}

}  // namespace

// Gives the texts as lang::Tr returns them, without the cut and padding of Field.
MessageLinesType MessageLines(Integer code) {
  const MsgType& m = Message(code);
  return MessageLinesType{lang::Tr(m.l1), lang::Tr(m.l2)};
}

// The member initialiser saves the old sink before the body installs the new one; the other order
// would lose it.
MessageSinkScope::MessageSinkScope(MessageSinkType sink) : previous_(std::move(g_sink)) { g_sink = std::move(sink); }

MessageSinkScope::~MessageSinkScope() { g_sink = std::move(previous_); }

char Error(Integer code, Integer pr, int ExitCode) {
  const MsgType& m = Message(code);
  // Only the code reaches the sink; pr and ExitCode matter to the box alone.
  if (g_sink) return g_sink(code);
  return ShowBox(m, pr, code == 20, ExitCode);
}

char ErrorT(Integer code, Integer pr) {
  if (code < 1 || code > static_cast<Integer>(kETxtT.size())) throw RunError{kErrRange};
  return ShowBox(kETxtT[code - 1], pr, false, 0);
}
