#include "grid/files.h"

#include "dos/dos.h"
#include "grid/readers.h"
#include "model/drivers.h"
#include "pc/keys.h"
#include "text_toolkit/msgbox.h"
#include "text_toolkit/strutil.h"
#include "text_toolkit/txtscr.h"

std::string DataPath(std::string_view name) {
  std::string path;
  if (!cfg.dir.empty()) {
    path = cfg.dir;
    path += '\\';
  }
  path += name;
  return path;
}

namespace {

// The message of a failed check, when one is wanted; Enter otherwise. A box
// closed by an extended key gives character 0, which callers would take for
// an accepted file: the refusal then answers Enter.
char Refuse(bool PutErrInfo, Integer code, Byte pr) {
  char answer = key::kEnter;
  if (PutErrInfo) answer = Error(code, pr);
  if (answer == 0) answer = key::kEnter;
  SetTxtColor(11, 4, 1, 15);
  return answer;
}

char RefuseXY(bool PutErrInfo, Integer code, Byte pr) {
  char answer = Refuse(PutErrInfo, code, pr);
  cfg.XYfile = std::string("?");
  cfg.Ffile = std::string("?");
  return answer;
}

}  // namespace

char XYOpenFailed(bool PutErrInfo, Byte pr) { return RefuseXY(PutErrInfo, 3, pr); }

int OpenGridFile(dos::TextFile& f, std::string_view name) {
  f.Assign(DataPath(name));
  return f.Reset(GridFileBytesMax(grd.MaxNodes));
}

char ChkXY(bool PutErrInfo, Byte pr) {
  dos::TextFile f;
  // Larger than a file of the most nodes can be: a grid too large.
  if (int e = OpenGridFile(f, cfg.XYfile); e != 0)
    return e == kErrTooLarge ? RefuseXY(PutErrInfo, 12, kBoxError) : XYOpenFailed(PutErrInfo, pr);
  const Integer code = ReadXYHeader(f, grd);
  f.Close();
  if (code == 0) return 0;
  return RefuseXY(PutErrInfo, code, code == 12 ? kBoxError : pr);
}

char ChkF(bool PutErrInfo, Byte pr) {
  dos::TextFile f;
  const int e = OpenGridFile(f, cfg.Ffile);
  Integer code = e == kErrTooLarge ? 11 : 5;
  if (e == 0) {
    code = ReadF2DHeader(f, cfg.XYfile, grd, cfg.Ftype);
    f.Close();
    if (code == 0) return 0;
  }
  char answer = Refuse(PutErrInfo, code, pr);
  cfg.Ffile = std::string("?");
  return answer;
}

char ChkBGI(bool PutErrInfo) {
  for (std::string_view name : DriverFiles()) {
    dos::BinFile b;
    std::string path = cfg.BGIdir;
    path += '\\';
    path += name;
    // Only read: a driver file the user may not write is there all the same.
    if (b.Reset(path, false) != 0) {
      char answer = key::kEnter;
      if (PutErrInfo) {
        answer = Error(2, kBoxError);
        if (answer == 0) answer = key::kEnter;  // an extended key must not read as "all found"
        InversColor();
      }
      cfg.BGIdir = std::string("?");
      return answer;
    }
    b.Close();
  }
  return 0;
}
