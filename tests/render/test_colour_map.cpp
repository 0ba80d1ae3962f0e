// Colour maps and label texts of the colour outputs.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "graphics_toolkit/numtext_short.h"
#include "render/colour_map.h"
#include "render/render_extras.h"

namespace {

struct MapCase {
  const char* text;
  const char* problem;  // part of the refusal; "" = read
  // Compared only for the texts that are read.
  std::size_t stops;
};

// ParseColourMap answers with an empty string when the text is read and with the reason otherwise.
// A # opens both comments and colours, so the rows hold each kind; blank lines and carriage
// returns must do no harm.
TEST(ColourMap, FileText) {
  const MapCase cases[] = {
      {"#000000\n#ffffff\n", "", 2},
      {"# a comment\n\n0 0 0\r\n  255 128 7  \n#0A0b0C\n", "", 3},
      {"#000000\n", "two colours or more", 1},
      {"", "two colours or more", 0},
      {"0 0 0\n1 2\n", "line 2: \"1 2\" is no colour", 1},
      {"0 0 0\n256 0 0\n", "line 2: \"256 0 0\" is no colour", 1},
      {"0 0 0\n#12345\n", "line 2", 1},
      {"0 0 0\n1 2 3 4\n", "line 2", 1},
      {"#gg0000\n0 0 0\n", "line 1", 0},
  };
  for (const MapCase& c : cases) {
    ColourMapType m;
    const std::string got = ParseColourMap(c.text, m);
    if (*c.problem == 0) {
      EXPECT_EQ(got, "") << c.text;
      EXPECT_EQ(m.stops.size(), c.stops) << c.text;
    } else {
      EXPECT_NE(got.find(c.problem), std::string::npos) << c.text << " -> " << got;
    }
  }
  ColourMapType m;
  ASSERT_EQ(ParseColourMap("# x\n0 0 0\r\n255 128 7\n#0A0b0C\n", m), "");
  EXPECT_EQ(m.stops[1], (ColourType{255, 128, 7}));
  EXPECT_EQ(m.stops[2], (ColourType{10, 11, 12}));
}

TEST(ColourMap, BuiltinsAndFiles) {
  ColourMapType m;
  for (const char* name : {"viridis", "cividis", "gray"}) {
    EXPECT_EQ(LoadColourMap(name, m), "") << name;
    EXPECT_GE(m.stops.size(), 2u);
  }
  EXPECT_FALSE(BuiltinColourMap("patterns", m));
  // matplotlib's ends of viridis.
  ASSERT_TRUE(BuiltinColourMap("viridis", m));
  EXPECT_EQ(MapColour(m, 0), (ColourType{68, 1, 84}));
  EXPECT_EQ(MapColour(m, 1), (ColourType{253, 231, 37}));
  const std::string missing = "no-such-map.txt";
  // rfind from position 0 can match only at the very start, so the message has to begin with the
  // file name.
  EXPECT_EQ(LoadColourMap(missing, m).rfind(missing + ": cannot be read", 0), 0u);
  const std::filesystem::path bad = std::filesystem::temp_directory_path() / "zerk-bad-map.txt";
  // The unnamed stream closes at the end of this statement, so the text is on disk before
  // LoadColourMap opens the file.
  std::ofstream(bad) << "0 0 0\nred\n";
  EXPECT_EQ(LoadColourMap(bad.string(), m),
            bad.string() + ": line 2: \"red\" is no colour (#rrggbb or R G B from 0 to 255)");
  std::filesystem::remove(bad);
}

TEST(ColourMap, StepsAndBands) {
  ColourMapType gray;
  ASSERT_TRUE(BuiltinColourMap("gray", gray));
  // Positions outside 0 to 1 take the nearest end: -1 gives black, and 7 below gives white.
  EXPECT_EQ(MapColour(gray, -1), (ColourType{0, 0, 0}));
  // Halfway between 0 and 255 lies 127.5, which must round up to 128.
  EXPECT_EQ(MapColour(gray, 0.5), (ColourType{128, 128, 128}));
  EXPECT_EQ(MapColour(gray, 7), (ColourType{255, 255, 255}));
  // A map of eight colours gives each of eight bands its own.
  ColourMapType eight;
  // The reds run 0, 10, 20 up to 70, so a band that took its neighbour's colour or a mixture of
  // two would show.
  for (std::uint8_t k = 0; k < 8; ++k) eight.stops.push_back({static_cast<std::uint8_t>(10 * k), 1, 2});
  for (int b = 0; b < 8; ++b) EXPECT_EQ(BandColour(eight, b, 8), eight.stops[static_cast<std::size_t>(b)]) << b;
  EXPECT_EQ(HexColour({255, 10, 0}), "#ff0a00");
}

TEST(LabelText, FormatsOfTheLevel) {
  EXPECT_EQ(LabelText(0.25, "%.2f"), "0.25");
  EXPECT_EQ(LabelText(-1500, "f=%g"), "f=-1500");
  // The plus flag forces the sign, and the doubled percent sign prints as one.
  EXPECT_EQ(LabelText(0.5, "%+.1e %%"), "+5.0e-01 %");
  // The legend's short form, without its blanks.
  SetCprc();
  // An empty format chooses the short form. Only its shape is tested: no leading blank, and an
  // exponent of -1 for 0.5.
  const std::string t = LabelText(0.5, "");
  EXPECT_FALSE(t.empty());
  EXPECT_NE(t.front(), ' ');
  EXPECT_NE(t.find("E-01"), std::string::npos) << t;
}

}  // namespace
