/*
 * Checks the message boxes of Error and ErrorT, the texts from MessageLines and the sinks that can
 * take the messages instead. A call checks its code first, then hands it to the innermost sink or,
 * with none in place, draws the box, beeps and waits for a key, which it returns after putting the
 * screen back. To look at a box, a test gives no key: the wait throws NoMoreKeys and the box stays
 * on the screen. For that reason a test that draws several boxes resets the machine between them.
 * The same layout is compared in Russian and in English.
 */
#include <string>
#include <vector>

#include "core/cp866.h"
#include "core/lang.h"
#include "lang_checks.h"
#include "pc/keys.h"
#include "screen_fixture.h"
#include "text_toolkit/msgbox.h"

namespace {

using MsgBox = ScreenTest;

// A box may open while a menu has its inverse pair switched on, so both the current pair and the
// inverse one must come back, not just the cells.
TEST_F(MsgBox, LeavesScreenAndColourPairAsTheyWere) {
  Scribble();
  SetTxtColor(1, 14, 11, 4);
  // Swaps the pairs: 11 and 4 become current, 1 and 14 become the inverse ones.
  InversColor();  // inside a menu
  auto before = Screen();
  Key('x');
  EXPECT_EQ(Error(8, 2), 'x');
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(ts.BkColor, 11);
  EXPECT_EQ(ts.TxtColor, 4);
  EXPECT_EQ(ts.IBkColor, 1);
  EXPECT_EQ(ts.ITxtColor, 14);
  // Background 11 gives only its low three bits, 3, to the attribute, hence 0x34.
  EXPECT_EQ(TextAttr(), 0x34);
  EXPECT_EQ(Beeps(), 1);
}

// An extended key arrives as a zero followed by its code. The box reads only the zero, so a caller
// that gets 0 finds the code at its next ReadKey.
TEST_F(MsgBox, ArrowKeyReturnsZeroAndLeavesItsCode) {
  Ext(key::kUp);
  EXPECT_EQ(Error(1, 1), 0);
  EXPECT_EQ(ReadKey(), key::kUp);
  Ext(key::kDown);
  EXPECT_EQ(ErrorT(1, 2), 0);
  EXPECT_EQ(ReadKey(), key::kDown);
}

// The frame spans columns 17 to 63 and rows 10 to 15, and the red area reaches two columns and one
// row further. The cells in columns 14 and 66 must keep their old attribute.
TEST_F(MsgBox, DrawsTheBoxInYellowOnRed) {
  EXPECT_THROW(Error(20, 2, 106), NoMoreKeys);  // inspect while it waits
  EXPECT_EQ(Row(13, 18, 49), "            Run-Time Error 106  ");
  EXPECT_EQ(Row(12, 18, 62), "   Возможно неверный формат граф. файлов     "_866);
  EXPECT_EQ(Row(10, 36, 44), " ОШИБКА! "_866);
  EXPECT_EQ(Ch(17, 10), '\xC9');
  EXPECT_EQ(Ch(63, 15), '\xBC');
  EXPECT_EQ(Row(15, 18, 62), std::string(45, '\xCD'));  // no bottom caption
  EXPECT_EQ(Attr(15, 9), 0x4E);
  EXPECT_EQ(Attr(65, 16), 0x4E);
  EXPECT_EQ(Ch(15, 9), ' ');
  EXPECT_EQ(Attr(14, 9), 0x07);
  EXPECT_EQ(Attr(66, 16), 0x07);
}

// Kind 1 is a warning, 2 an error, 3 a warning that also names the keys in the bottom border. Top
// captions are centred on column 40: 17 characters from column 32 end at 48, 9 from column 36 end
// at 44.
TEST_F(MsgBox, CaptionsByKind) {
  struct Case {
    Integer pr;
    int top_col;
    std::string top, bottom;
  } cases[] = {
      {1, 32, std::string(" ПРЕДУПРЕЖДЕНИЕ! "_866), ""},
      {2, 36, std::string(" ОШИБКА! "_866), ""},
      {3, 32, std::string(" ПРЕДУПРЕЖДЕНИЕ! "_866), std::string(" [Esc]-отменить, [Enter]-продолжить "_866)},
  };
  for (const Case& c : cases) {
    pc::ResetMachine();
    EXPECT_THROW(Error(13, c.pr), NoMoreKeys);
    // The texts are in CP866, one byte a column, so the size of the caption gives its last column.
    EXPECT_EQ(Row(10, c.top_col, c.top_col + static_cast<int>(c.top.size()) - 1), c.top);
    // Border right before the caption shows that the caption does not start further left.
    EXPECT_EQ(Ch(c.top_col - 1, 10), '\xCD');
    if (!c.bottom.empty()) {
      EXPECT_EQ(Row(15, 24, 59), c.bottom);
    }
  }
  pc::ResetMachine();
  // Kind 0 leaves out the border and the captions, but the message lines keep their places.
  EXPECT_THROW(Error(13, 0), NoMoreKeys);  // no frame
  EXPECT_EQ(Ch(17, 10), ' ');
  EXPECT_EQ(Row(12, 18, 49), "           Отсутствуют PCT-файлы"_866);
}

TEST_F(MsgBox, WithoutFailureCodeAndTheToolkitTable) {
  EXPECT_THROW(Error(20, 2), NoMoreKeys);
  // Without a third argument the failure code shown is 0, at column 45 where 106 would start.
  EXPECT_EQ(Row(13, 44, 48), " 0   ");
  pc::ResetMachine();
  // Message 2 of the toolkit's own table consists of two blank lines.
  EXPECT_THROW(ErrorT(2, 2), NoMoreKeys);
  EXPECT_EQ(Row(12, 18, 62), std::string(45, ' '));
  EXPECT_EQ(Row(13, 18, 62), std::string(45, ' '));
}

// Each line in its field of 45 columns, rows 12 and 13 from column 18.
TEST_F(MsgBox, EveryMessageOfBothTablesByteForByte) {
  // Message n stands at index n - 1, with the text of row 12 first and that of row 13 second.
  const std::string_view lines[20][2] = {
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
  };
  // Brings a text to the 45 columns of its row; the blanks added prove that nothing else stands
  // behind the message.
  auto field = [](std::string_view l) {
    std::string s(l);
    s.resize(45, ' ');
    return s;
  };
  for (Integer code = 1; code <= 20; ++code) {
    SCOPED_TRACE(code);
    // The box before was left open by the exception; without a fresh machine its cells could hide
    // a missing text.
    pc::ResetMachine();
    EXPECT_THROW(Error(code, kBoxError), NoMoreKeys);
    EXPECT_EQ(Row(12, 18, 62), field(lines[code - 1][0]));
    if (code < 20) {
      EXPECT_EQ(Row(13, 18, 62), field(lines[code - 1][1]));
    } else {  // the failure code follows from column 45
      // Only the 27 columns 18 to 44 belong to the text here: 26 characters and a blank.
      EXPECT_EQ(Row(13, 18, 44), field(lines[19][1]).substr(0, 27));
    }
  }
  pc::ResetMachine();
  // The toolkit's message 1 has the same two lines as message 17 of the main table.
  EXPECT_THROW(ErrorT(1, kBoxError), NoMoreKeys);
  EXPECT_EQ(Row(12, 18, 62), field(lines[16][0]));
  EXPECT_EQ(Row(13, 18, 62), field(lines[16][1]));
}

// The code is checked before anything is read, so the key is still waiting after three failures.
// The main table runs from 1 to 20.
TEST_F(MsgBox, CodesOutsideTheTableAreRangeFailures) {
  Key('x');
  EXPECT_THROW(Error(0, 2), RunError);
  EXPECT_THROW(Error(21, 2), RunError);
  EXPECT_THROW(ErrorT(4, 2), RunError);
  EXPECT_EQ(KeysLeft(), 1u);
}

// The texts of a message are the ones its box shows.
TEST_F(MsgBox, MessageLinesAreTheBoxTexts) {
  for (Integer code : {Integer{1}, Integer{12}, Integer{20}}) {
    const MessageLinesType m = MessageLines(code);
    Key('x');
    // The first call, with a key, shows that the box can be closed; the second, without one,
    // leaves it open for the comparison.
    ASSERT_EQ(Error(code, 2), 'x');
    EXPECT_THROW(Error(code, 2), NoMoreKeys);  // inspect while it waits
    // MessageLines returns the texts unpadded, so they are cut and filled to the width of the row
    // before comparing.
    std::string l1(m.line1.substr(0, 45)), l2(m.line2.substr(0, 45));
    l1.resize(45, ' ');
    l2.resize(45, ' ');
    EXPECT_EQ(Row(12, 18, 62), l1) << code;
    if (code != 20) {  // 20 has its failure code over its second line
      EXPECT_EQ(Row(13, 18, 62), l2) << code;
    }
  }
  EXPECT_EQ(std::string(MessageLines(12).line1), "          Слишком большой XY-файл"_866);
  for (Integer code : {Integer{0}, Integer{21}, Integer{-1}}) {
    // Caught by hand rather than with EXPECT_THROW, because the code inside the failure is
    // compared as well.
    try {
      MessageLines(code);
      ADD_FAILURE() << code;
    } catch (const RunError& e) {
      EXPECT_EQ(e.code, kErrRange);
    }
  }
}

// A sink in place takes the messages: no box, no key read, its answer
// returned; the sink before it comes back when its scope ends.
TEST_F(MsgBox, SinkTakesTheMessagesForItsScope) {
  Scribble();
  const auto before = Screen();
  std::vector<Integer> outer_codes, inner_codes;
  {
    // The sink learns only the message code; neither the kind of box nor the failure code reaches
    // it.
    MessageSinkScope outer([&](Integer code) {
      outer_codes.push_back(code);
      return 'o';
    });
    EXPECT_EQ(Error(3, 2), 'o');
    {
      // While both scopes are open the inner one answers alone, so 20 must not appear in the outer
      // list.
      MessageSinkScope inner([&](Integer code) {
        inner_codes.push_back(code);
        return 'i';
      });
      EXPECT_EQ(Error(20, 2, 106), 'i');
    }
    // The inner scope has ended, and the outer sink answers again.
    EXPECT_EQ(Error(7, 1), 'o');
    // A code outside the table fails before any sink sees it.
    EXPECT_THROW(Error(21, 2), RunError);
  }
  // Neither the 20 taken by the inner sink nor the invalid 21 is in the list.
  EXPECT_EQ(outer_codes, (std::vector<Integer>{3, 7}));
  EXPECT_EQ(inner_codes, (std::vector<Integer>{20}));
  EXPECT_EQ(Screen(), before);
  // The beep belongs to the box, so messages taken by a sink make no sound.
  EXPECT_EQ(Beeps(), 0);
  Key('y');
  EXPECT_EQ(Error(3, 2), 'y');  // the box again
  EXPECT_EQ(Beeps(), 1);
}

// A sink that throws leaves through its scope, which still puts the box back.
TEST_F(MsgBox, ThrowingSinkStillRestoresTheBox) {
  // A type of its own, so that the handler below cannot mistake another failure for the one thrown
  // by the sink.
  struct Taken {};
  try {
    // The return type has to be written out: a body that only throws would make the lambda return
    // void, not the character a sink answers with.
    MessageSinkScope s([](Integer) -> char { throw Taken{}; });
    Error(5, 2);
    ADD_FAILURE() << "no throw";
  } catch (const Taken&) {
  }
  // The box reading this key proves that the sink was removed while the exception passed through
  // its scope.
  Key('z');
  EXPECT_EQ(Error(5, 2), 'z');
}

// Every message in English: its two lines in the field, no Russian letter
// left on the screen, and each kind of box framed cell for cell as the
// Russian one (the English captions sit inside the Russian ones' places).
TEST_F(MsgBox, EveryMessageInEnglish) {
  // Arranged like the Russian table, so one index selects the same message in both languages.
  const std::string_view lines[20][2] = {
      {"      The default settings are not set", "      (no file CONFIG.ZRK)"},
      {"        No graphics driver found", "   Set the directory of the BGI drivers"},
      {"  Wrong name of the data file directory", "             or XY file"},
      {"         Bad format of XY file.", "           Try another file"},
      {"   There is no F2D file of the name set.", "           Try another file"},
      {"  No fitting F2D files in the directory", "     or a bad format of F2D file. "},
      {"  The directory of the data files is not set.", "             Set the directory"},
      {"  No XY files in the directory set.", "          Set another directory"},
      {"  No F2D files in the directory set.", "          Set another directory"},
      {"        Invalid type of F2D file.", "      Check line 2 of this F2D file."},
      {"         Bad format of F2D file.", "          Try another F2D file"},
      {"             XY file too large", "             ( nX*nY)>16000 )"},
      {"           No PCT files", "  or a wrong name of the data directory"},
      {"         Bad format of PCT file", "  or a wrong name of the data directory"},
      {"   The grid is too small for the F2D file    ", "   ( min(nX,nY)<6 with an F2D file of type 2)"},
      {"The picture parameters can be saved in a PCT ", "file only after the picture has been built   "},
      {"  The number of isolines exceeds the most ", " allowed in the graphics mode set          "},
      {"  The number of records in the XY file does", "         not match the grid size"},
      {"  The number of records in the F file does", "         not match the grid size"},
      {"   Perhaps a bad format of data files", "            Run-Time Error"},
  };
  auto field = [](std::string_view l) {
    std::string s(l);
    s.resize(45, ' ');
    return s;
  };
  for (Integer code = 1; code <= 20; ++code) {
    // The border and captions depend on the kind, so the two languages are compared for each
    // message in each of these three kinds.
    for (Integer pr : {kBoxWarning, kBoxError, kBoxWarningKeys}) {
      SCOPED_TRACE(testing::Message() << "message " << code << ", box " << pr);
      lang::S().language = lang::Language::kRussian;
      pc::ResetMachine();
      EXPECT_THROW(Error(code, pr, 106), NoMoreKeys);
      // A copy of the Russian cells, needed because the machine is reset before the English box is
      // drawn.
      const TextCells ru = Screen();
      lang::S().language = lang::Language::kEnglish;
      pc::ResetMachine();
      EXPECT_THROW(Error(code, pr, 106), NoMoreKeys);
      EXPECT_EQ(Row(12, 18, 62), field(lines[code - 1][0]));
      // In message 20 the failure code 106 is written on the second line, so the plain text would
      // not match.
      if (code != 20) {
        EXPECT_EQ(Row(13, 18, 62), field(lines[code - 1][1]));
      }
      EXPECT_EQ(CyrillicOnScreen(Screen()), "");
      // Both helpers return a description of what they found; an empty string means no Cyrillic
      // letter and no difference in the frame.
      EXPECT_EQ(FrameDiffers(ru, Screen()), "");
      EXPECT_EQ(MessageLines(code).line1, lines[code - 1][0]);
      EXPECT_EQ(MessageLines(code).line2, lines[code - 1][1]);
    }
  }
  // These lines look at the last box of the loops: message 20 of the kind with key names, in
  // English. Changing the order of the loops would break them.
  EXPECT_EQ(Row(13, 18, 49), "            Run-Time Error 106  ");
  // The English caption has 32 characters against 36 in Russian and ends in the same column 59, so
  // four border characters show in front of it.
  EXPECT_EQ(Row(15, 24, 59), std::string(4, '\xCD') + " [Esc]-cancel, [Enter]-continue ");
  // The caption is one column longer than the part read here; its leading blank lies in column 35.
  EXPECT_EQ(Row(10, 36, 44), "WARNING! ");
  pc::ResetMachine();
  EXPECT_THROW(ErrorT(1, kBoxError), NoMoreKeys);
  EXPECT_EQ(Row(12, 18, 62), field(lines[16][0]));
  EXPECT_EQ(Row(10, 36, 43), " ERROR! ");
}

}  // namespace
