// The decoder of the browser page's messages (zerk serve) must take any
// bytes without crashing, and what it lets through must be what the
// program may act on: a key code of printable ASCII, a plain 8.3 name, a
// file within the bound.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "front/web_proto.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  front::PageMessage m;
  if (!front::DecodePageMessage(bytes, m)) return 0;
  switch (m.kind) {
    case front::kPageKey:
      if (m.key.code.empty() || m.key.code.size() > front::kMaxKeyCode) __builtin_trap();
      for (const pc::KeyStroke& k : front::WebKeyStrokes(m.key)) (void)k;
      break;
    case front::kPageUpload:
      if (m.bytes.size() > front::kMaxUploadBytes) __builtin_trap();
      [[fallthrough]];
    case front::kPageDownload:
      if (!front::IsPlainDosName(m.name) || m.name.find_first_of("/\\:") != std::string::npos) __builtin_trap();
      break;
    case front::kPageList:
    case front::kPagePicture: break;
  }
  return 0;
}
