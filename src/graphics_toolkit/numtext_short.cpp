#include "graphics_toolkit/numtext_short.h"

#include "core/numtext.h"
#include "graphics_toolkit/gscr.h"

namespace {

// The character at 1-based position pos, or 0 off the text.
char At(const std::string& s, long pos) { return pos >= 1 && pos <= static_cast<long>(s.size()) ? s[pos - 1] : '\0'; }

// Deletes count characters from 1-based position pos; nothing off the text.
void Delete(std::string& s, long pos, long count) {
  if (pos < 1 || pos > static_cast<long>(s.size())) return;
  s.erase(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(count));
}

}  // namespace

void SetCprc() {
  std::string s = StrReal(1e-5, 23);
  const long len = static_cast<long>(s.size());
  gs.Cprc = 0;
  if (At(s, len - 5) == 'E') gs.Cprc = 1;
  if (At(s, len - 7) == 'E') gs.Cprc = 2;
}

void DelZero(std::string& st, Byte nn) {
  switch (gs.Cprc) {
    case 1: Delete(st, nn - 3, 2); break;
    case 2: Delete(st, nn - 5, 4); break;
    default: Delete(st, nn - 5, 2); break;
  }
}
