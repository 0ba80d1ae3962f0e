/*
 * Turns what a terminal sends into PC key strokes. DecodeTtyInput walks one burst of codes: keys
 * that curses has recognised go through a table, escape sequences through DecodeSequence and
 * SequenceKey, and other codes through CharKey. Nothing is remembered between bursts, so a
 * sequence must arrive whole in one of them. The last function reads a terminal's attributes reply
 * to find out whether it can show sixel pictures.
 */
#include "front/keys_tty.h"

#include <curses.h>

#include <string>

#include "core/cp866.h"
#include "core/utf8.h"
#include "pc/keys.h"

namespace front {

namespace {

using key::ExtendedKey;
using pc::KeyStroke;

// Shifted arrows and paging keys give the plain key; of the editing keys only Shift+Ins keeps a
// stroke of its own. A code outside the table and F1 to F10 gives false, and the caller drops it.
bool CursesKey(int code, KeyStroke& k) {
  struct Row {
    int code;
    KeyStroke stroke;
  };
  static const Row kRows[] = {
      {KEY_UP, ExtendedKey(key::kUp)},
      {KEY_DOWN, ExtendedKey(key::kDown)},
      {KEY_LEFT, ExtendedKey(key::kLeft)},
      {KEY_RIGHT, ExtendedKey(key::kRight)},
      {KEY_HOME, ExtendedKey(key::kHome)},
      {KEY_END, ExtendedKey(key::kEnd)},
      {KEY_PPAGE, ExtendedKey(key::kPgUp)},
      {KEY_NPAGE, ExtendedKey(key::kPgDn)},
      {KEY_IC, ExtendedKey(key::kIns)},
      {KEY_DC, ExtendedKey(key::kDel)},
      {KEY_A1, ExtendedKey(key::kHome)},
      {KEY_A3, ExtendedKey(key::kPgUp)},
      {KEY_C1, ExtendedKey(key::kEnd)},
      {KEY_C3, ExtendedKey(key::kPgDn)},
      {KEY_B2, key::Typed('5')},
      {KEY_SLEFT, ExtendedKey(key::kLeft)},
      {KEY_SRIGHT, ExtendedKey(key::kRight)},
      {KEY_SHOME, ExtendedKey(key::kHome)},
      {KEY_SEND, ExtendedKey(key::kEnd)},
      {KEY_SPREVIOUS, ExtendedKey(key::kPgUp)},
      {KEY_SNEXT, ExtendedKey(key::kPgDn)},
      {KEY_SDC, ExtendedKey(key::kDel)},
      {KEY_SIC, key::kShiftInsStroke},
      {KEY_BACKSPACE, key::kBackspaceStroke},
      {KEY_ENTER, key::kEnterStroke},
      {KEY_BTAB, ExtendedKey(key::kShiftTab)},
  };
  for (const Row& r : kRows)
    if (r.code == code) {
      k = r.stroke;
      return true;
    }
  if (code >= KEY_F(1) && code <= KEY_F(10)) {
    // Curses numbers its function keys in sequence, so KEY_F(3) gives 1 + 2 = 3.
    k = ExtendedKey(key::F(1 + code - KEY_F(1)));
    return true;
  }
  return false;
}

// An ordinary character (a code point) as a PC key.
bool CharKey(int cp, KeyStroke& k) {
  // These codes must be sorted out before the general case below 32, which would type them as bare
  // control codes. Enter is 13 and Ctrl+Enter is 10, so the terminal input must not turn carriage
  // returns into line feeds, or the two become one.
  switch (cp) {
    case 13: k = key::kEnterStroke; return true;
    case 10: k = key::kCtrlEnterStroke; return true;
    case 8:
    case 127: k = key::kBackspaceStroke; return true;
    case 9: k = key::kTabStroke; return true;
    case 27: k = key::kEscStroke; return true;
    case 0: return false;  // Ctrl+Space would read as an extended key
    default: break;
  }
  if (cp < 32) {
    k = key::Typed(static_cast<std::uint8_t>(cp));
    return true;
  }
  int b = cp866::FromUnicode(static_cast<char32_t>(cp));
  // Characters that have no place in CP866 give no key.
  if (b <= 0) return false;
  k = key::Typed(static_cast<std::uint8_t>(b));
  return true;
}

// A key reported with modifiers (xterm modifyOtherKeys "CSI 27;m;c~" or the
// "CSI c;m u" form): m-1 is a mask of 1 Shift, 2 Alt, 4 Ctrl.
bool ModifiedKey(int code, int mod, KeyStroke& k) {
  // A modifier number of 0 is read as no modifiers. In "CSI 27;5;13~" the number 5 gives the mask
  // 4, which is Ctrl, and code 13 then makes Ctrl+Enter.
  int mask = mod > 0 ? mod - 1 : 0;
  bool alt = (mask & 2) != 0, ctrl = (mask & 4) != 0;
  if (ctrl && code == 13) {
    k = key::kCtrlEnterStroke;
    return true;
  }
  if (alt && code >= '1' && code <= '9') {
    k = ExtendedKey(key::Alt(1 + code - '1'));
    return true;
  }
  if (ctrl && ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'))) {
    // The low five bits are the letter's place in the alphabet in either case: 'y' is 121 and 'Y'
    // is 89, and both give 25.
    k = key::Typed(static_cast<std::uint8_t>(code & 31));
    return true;
  }
  // Keeps Alt with another key from typing the bare character. Ctrl with a letter has returned by
  // now, so it works with Alt held as well.
  if (alt) return false;
  return CharKey(code, k);
}

// The final byte and numeric parameters of a CSI or SS3 sequence.
bool SequenceKey(char intro, const std::vector<int>& params, int final_byte, KeyStroke& k) {
  // Absent numbers stand for 0 and, for the modifiers, 1, which means none held. So "CSI 2~" is
  // Ins, while "CSI 2;2~" leaves 1 after the subtraction and is Shift+Ins.
  int p0 = params.empty() ? 0 : params[0];
  int p1 = params.size() > 1 ? params[1] : 1;
  switch (final_byte) {
    case 'A': k = ExtendedKey(key::kUp); return true;
    case 'B': k = ExtendedKey(key::kDown); return true;
    case 'C': k = ExtendedKey(key::kRight); return true;
    case 'D': k = ExtendedKey(key::kLeft); return true;
    case 'H': k = ExtendedKey(key::kHome); return true;
    case 'F': k = ExtendedKey(key::kEnd); return true;
    case 'P':
    case 'Q':
    case 'R':
    // The four letters are consecutive: 'R' gives 1 + 2, which is F3.
    case 'S': k = ExtendedKey(key::F(1 + final_byte - 'P')); return true;
    case 'Z': k = ExtendedKey(key::kShiftTab); return true;
    case 'u': return intro == '[' && ModifiedKey(p0, p1, k);
    case '~': break;
    default: return false;
  }
  // The forms ending in '~' exist only after "Esc [", so the same ending after "Esc O" gives no
  // key.
  if (intro != '[') return false;
  switch (p0) {
    case 1:
    case 7: k = ExtendedKey(key::kHome); return true;
    case 2: k = (p1 - 1) & 1 ? key::kShiftInsStroke : ExtendedKey(key::kIns); return true;
    case 3: k = ExtendedKey(key::kDel); return true;
    case 4:
    case 8: k = ExtendedKey(key::kEnd); return true;
    case 5: k = ExtendedKey(key::kPgUp); return true;
    case 6: k = ExtendedKey(key::kPgDn); return true;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: k = ExtendedKey(key::F(1 + p0 - 11)); return true;
    case 17:
    case 18:
    case 19:
    case 20:
    // The numbering skips 16, so F6 to F10 need a base of their own: 18 gives 6 + 1 = 7.
    case 21: k = ExtendedKey(key::F(6 + p0 - 17)); return true;
    case 27: return params.size() > 2 && ModifiedKey(params[2], p1, k);
    default: return false;
  }
}

// Decodes the sequence that starts at burst[i] (an Esc followed by '[' or
// 'O'); returns the index after it. An unfinished sequence is dropped.
std::size_t DecodeSequence(const std::vector<TtyCode>& burst, std::size_t i, std::vector<KeyStroke>& out) {
  char intro = static_cast<char>(burst[i + 1].value);
  std::vector<int> params;
  // -1 means that no digit has come since the last separator. That tells an empty number, stored
  // as 0, from no number at all: ";5~" gives 0 and 5, and a bare "A" gives an empty list.
  int cur = -1;
  for (std::size_t j = i + 2; j < burst.size(); ++j) {
    const TtyCode& c = burst[j];
    if (c.key) return j;  // broken off by a decoded key
    int v = c.value;
    if (v >= '0' && v <= '9') {
      cur = (cur < 0 ? 0 : cur) * 10 + (v - '0');
      // The cap keeps a long run of digits from overflowing the int.
      if (cur > 100000) cur = 100000;
    } else if (v == ';' || v == ':') {
      params.push_back(cur < 0 ? 0 : cur);
      cur = -1;
    } else if (v == '?' || v == '>' || v == '<' || v == '=') {
      // private markers carry no key
    } else if (v >= 0x40 && v <= 0x7E) {
      // The last number has no separator behind it and is stored here.
      if (cur >= 0) params.push_back(cur);
      KeyStroke k;
      if (SequenceKey(intro, params, v, k)) out.push_back(k);
      // Steps past the final byte even when no key was found, so an unknown sequence does not type
      // its own letters.
      return j + 1;
    } else {
      // The code that does not fit is not consumed: the caller decodes it afresh, so an Esc in the
      // middle can start a new sequence. j is at least i + 2, so the caller still moves on.
      return j;
    }
  }
  return burst.size();
}

}  // namespace

// An Esc counts as the Esc key when it ends the burst or stands before a key that curses
// recognised. Otherwise the code after it decides: '[' or 'O' opens a sequence, a digit from 1 to
// 9 means Alt, and other codes are dropped along with the Esc.
std::vector<KeyStroke> DecodeTtyInput(const std::vector<TtyCode>& burst) {
  std::vector<KeyStroke> out;
  std::size_t i = 0;
  while (i < burst.size()) {
    const TtyCode& c = burst[i];
    KeyStroke k;
    if (c.key) {
      if (CursesKey(c.value, k)) out.push_back(k);
      ++i;
      continue;
    }
    if (c.value == 27 && i + 1 < burst.size() && !burst[i + 1].key) {
      int next = burst[i + 1].value;
      if (next == '[' || next == 'O') {
        i = DecodeSequence(burst, i, out);
        continue;
      }
      if (next >= '1' && next <= '9') {  // Alt+digit: the terminal sends Esc first
        out.push_back(ExtendedKey(key::Alt(1 + next - '1')));
        i += 2;
        continue;
      }
      // Of two Escs in a row only the first is taken here, as the Esc key; the second is looked at
      // in the next round and may open a sequence.
      if (next != 27) {  // other Alt combinations have no use here
        i += 2;
        continue;
      }
    }
    if (CharKey(c.value, k)) out.push_back(k);
    ++i;
  }
  return out;
}

// Marks no code as a curses key, so escape sequences in the bytes are left for DecodeTtyInput to
// recognise.
std::vector<TtyCode> TtyCodesFromUtf8(std::string_view bytes) {
  std::vector<TtyCode> out;
  for (std::size_t i = 0; i < bytes.size();) {
    // A bad sequence is the replacement character, which types nothing.
    const utf8::Decoded d = utf8::Decode(bytes.substr(i));
    out.push_back({false, static_cast<int>(d.code)});
    i += d.size;
  }
  return out;
}

// Reads the first reply of the form "Esc [ ? numbers c"; one without its closing 'c' gives false.
// "62;4;6" holds the attribute 4 and gives true, "4" alone is the class and gives false. Whole
// numbers are compared, so 14 does not count as 4.
bool SixelInDeviceAttributes(std::string_view reply) {
  std::size_t start = reply.find("\x1b[?");
  if (start == std::string_view::npos) return false;
  std::size_t end = reply.find('c', start);
  if (end == std::string_view::npos) return false;
  std::string_view params = reply.substr(start + 3, end - start - 3);
  std::size_t pos = 0;
  bool first = true;
  while (pos <= params.size()) {
    std::size_t semi = params.find(';', pos);
    std::string_view p = params.substr(pos, semi == std::string_view::npos ? std::string_view::npos : semi - pos);
    // The first number is the terminal class, not an attribute.
    if (!first && p == "4") return true;
    first = false;
    if (semi == std::string_view::npos) break;
    pos = semi + 1;
  }
  return false;
}

}  // namespace front
