/*
 * Matches the end of a file name against the known extensions and turns it into an output kind; a
 * name with none of them gives Unknown, which CheckRenderOptions refuses.
 */
#include "render/options.h"

#include <cctype>

bool EndsWithNoCase(const std::string& s, std::string_view suffix) {
  // A shorter name would make the index below wrap around.
  if (s.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
  return true;
}

RenderKind RenderKindOf(const std::string& out) {
  if (EndsWithNoCase(out, ".bmp")) return RenderKind::Bmp;
  if (EndsWithNoCase(out, ".png")) return RenderKind::Png;
  if (EndsWithNoCase(out, ".svg")) return RenderKind::Svg;
  if (EndsWithNoCase(out, ".geojson")) return RenderKind::GeoJson;
  if (EndsWithNoCase(out, ".csv")) return RenderKind::Csv;
  return RenderKind::Unknown;
}
