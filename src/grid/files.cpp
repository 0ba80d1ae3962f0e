#include "grid/files.h"

#include "TxtScr/msgbox.h"
#include "TxtScr/strutil.h"
#include "TxtScr/txtscr.h"
#include "platform/dos.h"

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

// The message of a failed check, when one is wanted; 13 otherwise. A box
// closed by an extended key gives character 0, which callers would take for
// an accepted file: the refusal then answers 13.
char Refuse(bool PutErrInfo, Integer code, Byte pr) {
  char key = 13;
  if (PutErrInfo) key = Error(code, pr);
  if (key == 0) key = 13;
  SetTxtColor(11, 4, 1, 15);
  return key;
}

char RefuseXY(bool PutErrInfo, Integer code, Byte pr) {
  char key = Refuse(PutErrInfo, code, pr);
  cfg.XYfile = std::string("?");
  cfg.Ffile = std::string("?");
  return key;
}

}  // namespace

char XYOpenFailed(bool PutErrInfo, Byte pr) { return RefuseXY(PutErrInfo, 3, pr); }

char ChkXY(bool PutErrInfo, Byte pr) {
  dos::TextFile f;
  f.Assign(DataPath(cfg.XYfile));
  if (f.Reset() != 0) return XYOpenFailed(PutErrInfo, pr);
  grd.InfoStr = f.ReadLn(60);
  long n = 0;
  int e = f.ReadInteger(n);
  if (e == 0) {
    grd.nX = ToInt(n);
    e = f.ReadInteger(n);
    if (e == 0) grd.nY = ToInt(n);
  }
  f.Close();
  // A grid needs two nodes each way for a single cell; with fewer (an empty
  // or a negative size, a header without sizes) no picture can be drawn.
  if (e != 0 || !GridSizeUsable(grd.nX, grd.nY)) return RefuseXY(PutErrInfo, 4, pr);
  if (static_cast<long>(grd.nX) * grd.nY > kMaxNodes) return RefuseXY(PutErrInfo, 12, kBoxError);
  return 0;
}

char ChkF(bool PutErrInfo, Byte pr) {
  dos::TextFile f;
  f.Assign(DataPath(cfg.Ffile));
  if (f.Reset() != 0) {
    char key = Refuse(PutErrInfo, 5, pr);
    cfg.Ffile = std::string("?");
    return key;
  }
  grd.InfoStrF = f.ReadLn(60);
  long t = 0;
  int e = f.ReadInteger(t);
  std::string owner;
  if (e == 0) {
    cfg.Ftype = ToByte(t);
    f.SkipLine();
    owner = f.ReadLn(255);
  }
  f.Close();
  if (e == 0 && StUpCase(owner) == cfg.XYfile) return 0;
  char key = Refuse(PutErrInfo, 6, pr);
  cfg.Ffile = std::string("?");
  return key;
}

char ChkBGI(bool PutErrInfo) {
  static constexpr std::string_view kDrivers[] = {"\\egavga.bgi", "\\vesa16.bgi", "\\svga256.bgi"};
  for (std::string_view name : kDrivers) {
    dos::BinFile b;
    std::string path = cfg.BGIdir;
    path += name;
    // Only read: a driver file the user may not write is there all the same.
    if (b.Reset(path, false) != 0) {
      char key = 13;
      if (PutErrInfo) {
        key = Error(2, kBoxError);
        if (key == 0) key = 13;  // an extended key must not read as "all found"
        InversColor();
      }
      cfg.BGIdir = std::string("?");
      return key;
    }
    b.Close();
  }
  return 0;
}
