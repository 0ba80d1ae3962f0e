// The settings that config.zrk and the PCT files hold as words: each is read
// once into a value that the program uses, and written back as the word of
// the file table. A word the program does not know stays as it was read
// (the value kOther): it is none of the known values, as it always was, and
// it is written back unchanged, so a file read and written stays byte for
// byte.
#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "core/cp866.h"

// The words of the files (CP866), one table for every kind of setting.
namespace words {
inline constexpr std::string_view kIsolines = "ИЗОЛИНИИ"_866;
inline constexpr std::string_view kTone = "ТОНОВЫЙ РИСУНОК"_866;
inline constexpr std::string_view kGrid = "СЕТКА"_866;
inline constexpr std::string_view kOn = "ВКЛ."_866;
inline constexpr std::string_view kOff = "ВЫКЛ."_866;
inline constexpr std::string_view kScreenOnly = "TOЛЬKO HA ЭKPAH"_866;  // Latin look-alikes kept
inline constexpr std::string_view kPrinter = "HA ПPИHTEP"_866;          // Latin look-alikes kept
inline constexpr std::string_view kBmpScreen = "КАК НА ЭКРАНЕ"_866;
inline constexpr std::string_view kBmpBW = "ЧЕРНО-БЕЛЫЙ"_866;
inline constexpr std::string_view kBmpWB = "БЕЛО-ЧЕРНЫЙ"_866;
inline constexpr std::string_view kYes = "ДА"_866;
inline constexpr std::string_view kNo = "НЕТ"_866;
inline constexpr std::string_view kNotEdited = "ИЗОЛИНИИ НЕ РЕДАКТИРОВАЛИСЬ"_866;
inline constexpr std::string_view kEdited = "ИЗОЛИНИИ:"_866;
inline constexpr std::string_view kAuto = "AUTO";
}  // namespace words

// The picture style.
enum class PictureStyle { kIsolines, kTone, kGrid, kOther };
// A switch: the grid, the frame.
enum class OnOff { kOn, kOff, kOther };
// Where the picture goes.
enum class Output { kScreenOnly, kPrinter, kOther };
// The colours of a BMP file: as on the screen, black on white, white on
// black (a word the menus do not offer, which tasks may hold).
enum class BmpColours { kScreen, kBlackOnWhite, kWhiteOnBlack, kOther };
// An answer: keep the picture's place.
enum class YesNo { kYes, kNo, kOther };
// The level section of a PCT file: edited levels follow, or none.
enum class LevelSection { kEdited, kNotEdited, kOther };

// The file word of each value, in the order of the enumeration (kOther has
// none: it keeps the word read).
template <class E>
struct FileWords;
template <>
struct FileWords<PictureStyle> {
  static constexpr std::array kWords{words::kIsolines, words::kTone, words::kGrid};
};
template <>
struct FileWords<OnOff> {
  static constexpr std::array kWords{words::kOn, words::kOff};
};
template <>
struct FileWords<Output> {
  static constexpr std::array kWords{words::kScreenOnly, words::kPrinter};
};
template <>
struct FileWords<BmpColours> {
  static constexpr std::array kWords{words::kBmpScreen, words::kBmpBW, words::kBmpWB};
};
template <>
struct FileWords<YesNo> {
  static constexpr std::array kWords{words::kYes, words::kNo};
};
template <>
struct FileWords<LevelSection> {
  static constexpr std::array kWords{words::kEdited, words::kNotEdited};
};

// A setting: its value, and the word of a file that named none of them.
template <class E>
class Setting {
 public:
  constexpr Setting(E value) : value_(value) {}  // NOLINT(google-explicit-constructor): a setting is its value
  // The value a file's word names; an unknown word is kept as kOther.
  static Setting Read(std::string_view word) {
    const auto& table = FileWords<E>::kWords;
    for (std::size_t k = 0; k < table.size(); ++k)
      if (table[k] == word) return Setting(static_cast<E>(k));
    Setting s(E::kOther);
    s.other_ = std::string(word);
    return s;
  }
  E Value() const { return value_; }
  // The word written to the files.
  std::string_view Word() const {
    if (value_ == E::kOther) return other_;
    return FileWords<E>::kWords[static_cast<std::size_t>(value_)];
  }
  bool operator==(E e) const { return value_ == e; }
  bool operator==(const Setting& o) const { return value_ == o.value_ && other_ == o.other_; }
  // A file's word: the checks of the files and their tests compare by it.
  bool operator==(std::string_view word) const { return Word() == word; }
  Setting& operator=(std::string_view word) { return *this = Read(word); }

 private:
  E value_;
  std::string other_;  // the unknown word, for kOther
};

// Tests print a setting by its word.
template <class E>
std::ostream& operator<<(std::ostream& os, const Setting<E>& s) {
  return os << cp866::ToUtf8(std::string(s.Word()));
}
