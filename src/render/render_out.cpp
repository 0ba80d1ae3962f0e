#include "render/render_out.h"

#include "contour/level_cells.h"
#include "graphics_toolkit/bmp.h"
#include "model/state.h"
#include "pc/aspect.h"
#include "render/csv_out.h"
#include "render/geojson_out.h"
#include "render/picture.h"
#include "render/png_out.h"
#include "render/render_extras.h"
#include "render/svg_out.h"
#include "render/text_out.h"

std::optional<std::size_t> WriteRenderOutput(const RenderOptions& o, const ViewPortType& w) {
  const BmpMode mode = BmpModeOf(cfg.BMPcolor.Value());
  const RenderKind kind = RenderKindOf(o.out);
  // The pixels stay the frame's; the files say how wide they are shown.
  const pc::PixelAspect aspect =
      o.aspect == "square" ? pc::PixelAspect{} : pc::MonitorAspect(pc::Frame().width, pc::Frame().height);
  const PictureExtrasType x = ReadExtras(o);
  IsoLinesType lines;
  std::optional<std::size_t> joined;
  const bool canvas = kind == RenderKind::Png && WantsCanvas(x);
  if (IsolineStyle() && ((kind != RenderKind::Bmp && kind != RenderKind::Png) || x.labels || (canvas && x.line))) {
    // The pictures drawn on the screen found their level cells already.
    const bool drawn = kind != RenderKind::GeoJson && kind != RenderKind::Csv;
    if (drawn) {
      JoinIsolines(lines, PictureLevelCells());
    } else {
      JoinIsolines(lines);
    }
    if (kind != RenderKind::Bmp && kind != RenderKind::Png) joined = lines.lines.size();
  }
  const std::vector<LabelType> labels = PlaceLabels(lines, w, x);
  // The raster outputs take the labels from the frame.
  if (kind == RenderKind::Bmp || kind == RenderKind::Png) DrawLabelsOnFrame(labels, w);
  switch (kind) {
    // The work menu's own bytes, under the name as given (a host path, not a
    // name of the program's DOS files).
    case RenderKind::Bmp: WriteWhole(o.out, BmpImage(w, mode)); return joined;
    case RenderKind::Png:
      WriteWhole(o.out, canvas ? ExtrasPng(w, mode, o.pixel_scale, x, lines, labels)
                               : PicturePng(w, mode, o.pixel_scale, aspect));
      return joined;
    case RenderKind::Svg: {
      TextOut out(o.out);
      WriteSvg(out, w, mode, o.legend, lines, x, labels, aspect);
      out.Finish();
      return joined;
    }
    case RenderKind::GeoJson: {
      TextOut out(o.out);
      WriteGeoJson(out, lines);
      out.Finish();
      return joined;
    }
    case RenderKind::Csv: {
      TextOut out(o.out);
      WriteCsv(out, lines);
      out.Finish();
      return joined;
    }
    case RenderKind::Unknown: break;
  }
  throw OutputFailure{"unknown kind of output"};
}
