#include <cstdlib>

#include "core/cp866.h"
#include "graphics_toolkit/gscr.h"
#include "graphics_toolkit/numtext_short.h"
#include "graphics_toolkit/print.h"
#include "output_fixture.h"
#include "pc/keys.h"

namespace {

TEST(PrintUnits, MarginsInColumnsAndUnits) {
  EXPECT_EQ(LeftMarginCols(2.1), 100);
  EXPECT_EQ(LeftMarginCols(0), 0);
  EXPECT_EQ(LeftMarginCols(1.05), 50);
  EXPECT_EQ(TopMarginUnits(3.4), 100);
  EXPECT_EQ(TopMarginUnits(4.08), 120);
  EXPECT_EQ(TopMarginUnits(0), 0);
}

using PinBytes = GraphScreen;

TEST_F(PinBytes, TopPinIsBitSeven) {
  PutPixel(5, 10, 3);
  PutPixel(5, 17, 1);
  PutPixel(5, 18, 1);  // below the band
  EXPECT_EQ(cbyte(5, 10), 0x81);
  EXPECT_EQ(cbyte(5, 11), 0x03);
  EXPECT_EQ(cbyte(6, 10), 0x00);
}

TEST_F(PinBytes, DoubledRowsFeedTwoPins) {
  PutPixel(5, 10, 3);
  PutPixel(5, 13, 3);
  EXPECT_EQ(cbyte(5, 10, 2), 0xC3);
}

// The whole stream of the rectangle w.
std::vector<Byte> Stream(const ViewPortType& w, Byte mult, Integer lm, Integer tm) {
  std::vector<Byte> out;
  PrintStream(w, mult, lm, tm, out);
  return out;
}

TEST_F(PinBytes, SmallPictureByteForByte) {
  // Two columns, rows 0..8: a band of eight rows and one of the ninth.
  PutPixel(0, 0, 7);
  PutPixel(1, 8, 7);
  const std::vector<Byte> want = {0x1B, 0x40,                                // reset
                                  0x0D, 0x1B, 0x4C, 0x02, 0x00, 0x00, 0x00,  // margin of two columns
                                  0x1B, 0x4C, 0x02, 0x00, 0x80, 0x00, 0x0D, 0x1B, 0x4A, 0x17, 0x0D,
                                  0x0D, 0x1B, 0x4C, 0x02, 0x00, 0x00, 0x00, 0x1B, 0x4C, 0x02, 0x00,
                                  0x00, 0x80, 0x0D, 0x1B, 0x4A, 0x17, 0x0D, 0x1B, 0x40};
  EXPECT_EQ(Stream(ViewPortType{0, 0, 1, 8, true}, 1, 2, 0), want);
}

TEST_F(PinBytes, EachBandIsToldOnceItIsInTheStream) {
  struct Case {
    Byte mult;
    std::vector<int> tops;
  } cases[] = {{1, {3, 11, 19}}, {2, {3, 7, 11, 15, 19}}};
  const ViewPortType w{0, 3, 1, 20, true};
  for (const Case& c : cases) {
    std::vector<Byte> out;
    std::vector<int> tops;
    std::vector<std::size_t> sizes;
    PrintStream(w, c.mult, 0, 0, out, [&](int y) {
      tops.push_back(y);
      sizes.push_back(out.size());
    });
    EXPECT_EQ(tops, c.tops) << int{c.mult};
    ASSERT_EQ(sizes.size(), c.tops.size());
    // After the reset and each band's own bytes; the final reset comes later.
    EXPECT_EQ(out.size() - sizes.back(), 2u);
    EXPECT_EQ(out, Stream(w, c.mult, 0, 0));
  }
}

TEST_F(PinBytes, TopMarginBands) {
  struct Case {
    Integer tm;
    int bands;
  };
  for (const Case c : {Case{0, 0}, Case{100, 12}, Case{120, 15}, Case{-40, 0}}) {
    // An inverted window prints no band.
    const std::vector<Byte> s = Stream(ViewPortType{1, 1, 0, 0, true}, 1, 0, c.tm);
    ASSERT_EQ(s.size(), 4u + 10u * c.bands) << c.tm;
    if (c.bands > 0) {
      const std::vector<Byte> band(s.begin() + 2, s.begin() + 12);
      EXPECT_EQ(band, (std::vector<Byte>{0x1B, 0x4C, 1, 0, 0, 0x0D, 0x1B, 0x4A, 0x17, 0x0D}));
    }
  }
}

TEST_F(PinBytes, DoubledPictureCountAndLeftMargin) {
  const std::vector<Byte> s = Stream(ViewPortType{0, 0, 299, 3, true}, 2, 100, 0);
  // reset, CR, ESC L 100, 100 zeros, ESC L 600
  ASSERT_GT(s.size(), 111u);
  EXPECT_EQ(std::vector<Byte>(s.begin() + 3, s.begin() + 7), (std::vector<Byte>{0x1B, 0x4C, 0x64, 0x00}));
  EXPECT_EQ(std::vector<Byte>(s.begin() + 107, s.begin() + 111), (std::vector<Byte>{0x1B, 0x4C, 0x58, 0x02}));
  // One band of four rows: 600 pin bytes, then the feed and the reset.
  EXPECT_EQ(s.size(), 111u + 600u + 5u + 2u);
}

TEST_F(PinBytes, NegativeLeftMarginSendsNoColumns) {
  const std::vector<Byte> s = Stream(ViewPortType{0, 0, 0, 7, true}, 1, -5, 0);
  EXPECT_EQ(std::vector<Byte>(s.begin() + 3, s.begin() + 7), (std::vector<Byte>{0x1B, 0x4C, 0x00, 0x00}));
}

TEST_F(PinBytes, ByteOneAIsSentAsOneNine) {
  // 1Ah = pins 3, 4 and 6: rows 3, 4, 6 of the band.
  for (int r : {3, 4, 6}) PutPixel(0, r, 1);
  PutPixel(1, 0, 1);
  const std::vector<Byte> s = Stream(ViewPortType{0, 0, 1, 7, true}, 1, 0, 0);
  // reset, CR, ESC L 0, ESC L 2, then the two columns
  EXPECT_EQ(s[11], 0x19);
  EXPECT_EQ(s[12], 0x80);
}

TEST_F(PinBytes, BandsStepByFourRowsAtOneToTwo) {
  PutPixel(0, 4, 1);
  const std::vector<Byte> s = Stream(ViewPortType{0, 0, 0, 7, true}, 2, 0, 0);
  // Two bands of 1 + 4 + 4 + 2 + 5 bytes each.
  ASSERT_EQ(s.size(), 2u + 2 * 16u + 2u);
  EXPECT_EQ(s[2 + 9], 0x00);
  EXPECT_EQ(s[2 + 16 + 9], 0xC0);
}

TEST_F(PinBytes, BandWiderThanTheBufferIsSentWhole) {
  // 700 columns at 1:2 in the 1024-pixel mode announce and send 1400 pin
  // bytes, more than a band buffer of 1281.
  ASSERT_TRUE(OpGr(SVGA, SVGAHi, ZERK_DRIVER_DIR));
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  PutPixel(699, 0, 1);
  const std::vector<Byte> s = Stream(ViewPortType{0, 0, 699, 3, true}, 2, 0, 0);
  ASSERT_EQ(s.size(), 2u + 1u + 4u + 4u + 1400u + 5u + 2u);
  EXPECT_EQ(std::vector<Byte>(s.begin() + 7, s.begin() + 11), (std::vector<Byte>{0x1B, 0x4C, 0x78, 0x05}));
  EXPECT_EQ(s[11 + 1397], 0x00);
  EXPECT_EQ(s[11 + 1398], 0xC0);
  EXPECT_EQ(s[11 + 1399], 0xC0);
}

TEST(PrintLegend, TwoEntriesALine) {
  SetCprc();
  std::array<Single, 9> bnd{};
  for (int i = 0; i < 9; ++i) bnd[i] = static_cast<Single>(i);
  std::vector<Byte> out;
  LegendStream(2, 0.8, 0.24, "?", bnd, out);
  std::string s(out.begin(), out.end());
  const std::string blanks(2, ' ');  // nearest(0.24 * 1.7 / 0.24) = 2
  const std::string want = std::string("\x1b\x0f") + "\r\n\r\n" + blanks + "1 -  0.00E+00 < ? <  1.00E+00    " +
                           "2 -  1.00E+00 < ? <  2.00E+00    \r\n" + blanks + "3 -  2.00E+00 < ? <  3.00E+00    " +
                           "4 -  3.00E+00 < ? <  4.00E+00    \r\n" + blanks + "5 -  4.00E+00 < ? <  5.00E+00    " +
                           "6 -  5.00E+00 < ? <  6.00E+00    \r\n" + blanks + "7 -  6.00E+00 < ? <  7.00E+00    " +
                           "8 -  7.00E+00 < ? <  8.00E+00    " + "\x1b\x12";
  EXPECT_EQ(s, want);
}

TEST(PrintLegend, EntryCutToFiftyCharacters) {
  SetCprc();
  std::array<Single, 9> bnd{};
  std::vector<Byte> out;
  LegendStream(1, 0, 0, std::string(40, 'F'), bnd, out);
  // font, then entries 1 and 2 of 50 characters each, then CR LF
  ASSERT_GT(out.size(), 104u);
  EXPECT_EQ(out[2 + 100], '\r');
  EXPECT_EQ(out[2 + 49], 'F');
}

TEST(PrintLegend, NegativeMarginsCountAsZero) {
  SetCprc();
  std::vector<Byte> neg, zero;
  LegendStream(1, -0.8, -2.4, "?", std::array<Single, 9>{}, neg);
  LegendStream(1, 0, 0, "?", std::array<Single, 9>{}, zero);
  EXPECT_EQ(neg, zero);
  // No empty line and no blank before the first entry.
  EXPECT_EQ(std::string(neg.begin() + 2, neg.begin() + 6), "1 - ");
}

using PrintFile = OutputScreen;

TEST_F(PrintFile, CropsToTheDrawnPart) {
  Rectangle(0, 0, 100, 100);
  PutPixel(20, 30, 4);
  PutPixel(40, 35, 4);
  ViewPortType w{0, 0, 100, 100, true};
  GetPctPos(w, 0, 460);
  EXPECT_EQ(w.x1, 20);
  EXPECT_EQ(w.y1, 30);
  EXPECT_EQ(w.x2, 40);
  EXPECT_EQ(w.y2, 35);
}

TEST_F(PrintFile, EmptyPictureGivesTheInvertedWindow) {
  Rectangle(0, 0, 100, 100);
  ViewPortType w{0, 0, 100, 100, true};
  GetPctPos(w, 0, 460);
  EXPECT_EQ(w.x1, 100);
  EXPECT_EQ(w.x2, 0);
}

TEST_F(PrintFile, PrintScreenWritesTheStream) {
  PutPixel(3, 3, 2);
  const ViewPortType w{0, 0, 7, 9, true};
  PrintScreen(w, 1, 0, 0, true, 0, 460, "T.PRN");
  std::vector<Byte> want;
  PrintStream(w, 1, 0, 0, want);
  EXPECT_EQ(Bytes("T.PRN"), want);
}

TEST_F(PrintFile, OneRowPictureShowsNothingLeft) {
  // A drawn part of a single row: the remaining share has no span to divide.
  PutPixel(2, 5, 3);
  const ViewPortType w{0, 5, 7, 5, true};
  PrintScreen(w, 1, 0, 0, true, 0, 460, "T.PRN");
  std::vector<Byte> want;
  PrintStream(w, 1, 0, 0, want);
  EXPECT_EQ(Bytes("T.PRN"), want);
}

TEST_F(PrintFile, WriteFailureIsARunError) {
  EXPECT_THROW(PrintScreen(ViewPortType{0, 0, 7, 7, true}, 1, 0, 0, false, 0, 460, "NODIR/T.PRN"), RunError);
}

}  // namespace

namespace {

// The spooler is looked up on PATH; the tests put their own there.
class Spooler : public OutputScreen {
 protected:
  void SetUp() override {
    OutputScreen::SetUp();
    const char* p = std::getenv("PATH");
    old_path_ = p ? p : "";
    ResetPrint();
    std::filesystem::create_directories(dir_ / "bin");
    ::setenv("PATH", (dir_ / "bin").c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", old_path_.c_str(), 1);
    OutputScreen::TearDown();
  }
  void FakeLp(const std::string& body) {
    const auto lp = dir_ / "bin" / "lp";
    std::ofstream(lp) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
  }
  std::string old_path_;
};

TEST_F(Spooler, WithoutSpoolerTheStreamsGoToTheFilePrn) {
  EXPECT_EQ(SendToPrinter({1, 2, 3}), PrinterResult::InFile);
  EXPECT_EQ(SendToPrinter({4}), PrinterResult::InFile);
  EXPECT_EQ(Bytes("prn"), (std::vector<Byte>{1, 2, 3, 4}));
  ResetPrint();
  EXPECT_EQ(SendToPrinter({5}), PrinterResult::InFile);
  EXPECT_EQ(Bytes("prn"), (std::vector<Byte>{5}));
}

TEST_F(Spooler, RawStreamGoesToLp) {
  FakeLp("[ \"$1 $2\" = \"-o raw\" ] || exit 1\n/bin/cat > \"" + (dir_ / "got").string() + "\"");
  std::vector<Byte> s(100000, 0x1B);
  s[5] = 0;
  EXPECT_EQ(SendToPrinter(s), PrinterResult::Spooled);
  EXPECT_EQ(Bytes("got"), s);
  EXPECT_FALSE(Exists("prn"));
}

TEST_F(Spooler, FailingSpoolerFallsBackToTheFile) {
  FakeLp("exit 1");
  EXPECT_EQ(SendToPrinter(std::vector<Byte>(200000, 7)), PrinterResult::InFile);
  EXPECT_EQ(Bytes("prn").size(), 200000u);
}

// The printing dialogue after the right arrow: "Файл" chosen, the name
// typed after Ctrl+Y, margins 0, 1:1.
std::string FileDialogue(const std::string& name) { return std::string("\r\x19") + name + "\r" + "0\r" + "0\r" + "\r"; }

TEST_F(Spooler, FileNamedPrnGetsTheLegendQuestion) {
  // "Файл" (right arrow, Enter), then the name "prn": the stream goes where
  // the printer's does, with its notice and key, and the legend question
  // follows: Да, Standart, margins 0, notice and key again.
  PutPixel(20, 20, 11);
  ExtKey(key::kRight);
  Keys(FileDialogue("prn") + "\r" + "\r" + "\r" + "0\r" + "0\r" + "\r");
  ViewPortType w{0, 0, 100, 100, true};
  Print(PictureStyle::kTone, "?", w, 0, 460, ".", "G.XY");
  EXPECT_TRUE(pc::M().kbd.queue.empty());
  const std::vector<Byte> f = Bytes("prn");
  ASSERT_GT(f.size(), 4u);
  EXPECT_EQ(std::vector<Byte>(f.end() - 2, f.end()), (std::vector<Byte>{0x1B, 0x12}));
  const std::string text(f.begin(), f.end());
  EXPECT_NE(text.find("\x1b\x40\x1b\x12"
                      "1 - "),
            std::string::npos);
}

TEST_F(Spooler, OtherFileNameGetsNoLegendQuestion) {
  PutPixel(20, 20, 11);
  ExtKey(key::kRight);
  Keys(FileDialogue("T.PRN"));
  ViewPortType w{0, 0, 100, 100, true};
  Print(PictureStyle::kTone, "?", w, 0, 460, ".", "G.XY");
  EXPECT_TRUE(pc::M().kbd.queue.empty());
  EXPECT_FALSE(Exists("prn"));
  const std::vector<Byte> f = Bytes("T.PRN");
  ASSERT_GT(f.size(), 4u);
  EXPECT_EQ(std::vector<Byte>(f.end() - 2, f.end()), (std::vector<Byte>{0x1B, 0x40}));
}

TEST_F(Spooler, EscEmptiesTheNameAndAnEmptyNameIsNonname) {
  PutPixel(20, 20, 11);
  ExtKey(key::kRight);
  Keys(
      "\r\x1b\r"
      "0\r"
      "0\r"
      "\r");
  ViewPortType w{0, 0, 100, 100, true};
  Print(PictureStyle::kIsolines, "?", w, 0, 460, ".", "G.XY");
  EXPECT_TRUE(pc::M().kbd.queue.empty());
  EXPECT_FALSE(Exists("G.PRN"));
  EXPECT_EQ(Bytes("nonname.prn").size(), 2u + 1u + 4u + 4u + 1u + 5u + 2u);
}

TEST_F(Spooler, RefusedNameIsAskedAgainFromTheDefault) {
  // The refusal waits for a key ("x"), then Enter takes the default G.PRN.
  PutPixel(20, 20, 11);
  ExtKey(key::kRight);
  Keys(
      "\r\x19"
      "NODIR/X.PRN\r"
      "x"
      "\r"
      "0\r"
      "0\r"
      "\r");
  ViewPortType w{0, 0, 100, 100, true};
  Print(PictureStyle::kIsolines, "?", w, 0, 460, ".", "G.XY");
  EXPECT_TRUE(pc::M().kbd.queue.empty());
  EXPECT_TRUE(Exists("G.PRN"));
  EXPECT_FALSE(Exists("NODIR"));
}

TEST_F(Spooler, EscAtThePrinterOnMessageSkipsOnlyThePicture) {
  // "Принтер", Esc: no picture; for a tone picture the legend question still
  // comes (Да, Standart, margins 0, then the key for the notice).
  Keys(
      "\r\x1b"
      "\r"
      "\r"
      "0\r"
      "0\r"
      "\r");
  ViewPortType w{0, 0, 100, 100, true};
  Print(PictureStyle::kTone, "?", w, 0, 460, ".", "G.XY");
  EXPECT_TRUE(pc::M().kbd.queue.empty());
  const std::vector<Byte> f = Bytes("prn");
  ASSERT_GT(f.size(), 4u);
  EXPECT_EQ(std::vector<Byte>(f.begin(), f.begin() + 2), (std::vector<Byte>{0x1B, 0x12}));
  EXPECT_EQ(std::string(f.begin(), f.end()).find("\x1b\x40"), std::string::npos);
}

TEST_F(Spooler, EscAtThePrinterOnMessageOfAnIsolinePictureEndsTheCommand) {
  Keys("\r\x1b");
  ViewPortType w{0, 0, 100, 100, true};
  Print(PictureStyle::kIsolines, "?", w, 0, 460, ".", "G.XY");
  EXPECT_TRUE(pc::M().kbd.queue.empty());
  EXPECT_FALSE(Exists("prn"));
}

TEST_F(Spooler, UnwritableFileIsReportedNotFatal) {
  std::filesystem::create_directory("prn");  // a directory stands in the way
  EXPECT_EQ(SendToPrinter({1}), PrinterResult::Lost);
}

}  // namespace
