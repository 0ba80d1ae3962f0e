/*
 * Picks the way to draw pictures in a terminal and builds the kitty escape sequences. The choice
 * is made from environment texts and the terminal's replies, which the caller passes in; no state
 * is kept. For a picture, UsedColours shrinks the palette and renumbers the pixels, and KittyImage
 * packs such pixels as a PNG, encodes that in base64 and cuts it into chunks.
 */
#include "front/image_protocols.h"

#include <algorithm>
#include <cstring>

#include "front/keys_tty.h"
#include "pc/png_encoder.h"

namespace front {

namespace {

// Three bytes become four characters, and '=' fills the places of missing bytes: the single byte
// 77 gives "TQ==".
std::string Base64(const unsigned char* data, std::size_t n) {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((n + 2) / 3 * 4);
  for (std::size_t i = 0; i < n; i += 3) {
    unsigned v = static_cast<unsigned>(data[i]) << 16;
    if (i + 1 < n) v |= static_cast<unsigned>(data[i + 1]) << 8;
    if (i + 2 < n) v |= data[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < n ? kAlphabet[(v >> 6) & 63] : '=';
    out += i + 2 < n ? kAlphabet[v & 63] : '=';
  }
  return out;
}

bool Is(const char* env, const char* word) { return env != nullptr && std::strcmp(env, word) == 0; }

bool GraphicsEnvValid(const char* env) { return Is(env, "kitty") || Is(env, "sixel") || Is(env, "text"); }

}  // namespace

bool KittyInReplies(std::string_view replies) {
  std::size_t at = replies.find("\x1b_Gi=31;");
  if (at == std::string_view::npos) return false;
  // The searched text is 8 bytes long, so the status starts at at + 8. A reply cut off there
  // compares unequal and gives false.
  return replies.compare(at + 8, 2, "OK") == 0;
}

// Must agree with ChooseProtocol: a ZERK_SIXEL that is set, even to an empty text, decides there
// before the replies are read.
bool ProtocolNeedsQuery(const char* graphics_env, const char* sixel_env) {
  return !GraphicsEnvValid(graphics_env) && sixel_env == nullptr;
}

std::string GraphicsEnvProblem(const char* graphics_env) {
  if (graphics_env == nullptr || *graphics_env == 0 || GraphicsEnvValid(graphics_env)) return {};
  return "ZERK_GRAPHICS=" + std::string(graphics_env) + " is not one of kitty, sixel and text";
}

bool InMultiplexer(const char* term, const char* tmux, const char* sty, const char* zellij) {
  auto set = [](const char* v) { return v != nullptr && *v != 0; };
  auto starts = [term](std::string_view prefix) {
    return term != nullptr && std::string_view(term).starts_with(prefix);
  };
  // ZELLIJ counts as soon as it is set, even when empty; TMUX and STY need a value. TERM is
  // matched by its beginning, so "screen-256color" counts.
  return set(tmux) || set(sty) || zellij != nullptr || starts("screen") || starts("tmux");
}

ImageProtocol ChooseProtocol(const char* graphics_env, const char* sixel_env, std::string_view replies,
                             bool sixel_built) {
  // Where sixel is not built in, a choice of sixel ends as kNone and does not move on to kitty.
  const ImageProtocol sixel = sixel_built ? ImageProtocol::kSixel : ImageProtocol::kNone;
  if (Is(graphics_env, "kitty")) return ImageProtocol::kKitty;
  if (Is(graphics_env, "sixel")) return sixel;
  if (Is(graphics_env, "text")) return ImageProtocol::kNone;
  if (sixel_env != nullptr) return sixel_env[0] == '1' ? sixel : ImageProtocol::kNone;
  if (KittyInReplies(replies)) return ImageProtocol::kKitty;
  if (SixelInDeviceAttributes(replies)) return sixel;
  return ImageProtocol::kNone;
}

// Pixels 7, 7, 2 become 0, 0, 1, and the palette holds rgb[7] and then rgb[2]. At most 256 colours
// can occur, so a new index fits a byte.
std::vector<std::uint8_t> UsedColours(std::vector<std::uint8_t>& px, const std::uint8_t (&rgb)[256][3]) {
  std::vector<std::uint8_t> palette;
  int slot[256];
  std::fill(std::begin(slot), std::end(slot), -1);
  for (std::uint8_t& p : px) {
    if (slot[p] < 0) {
      slot[p] = static_cast<int>(palette.size() / 3);
      palette.insert(palette.end(), {rgb[p][0], rgb[p][1], rgb[p][2]});
    }
    p = static_cast<std::uint8_t>(slot[p]);
  }
  return palette;
}

std::string KittyImage(const std::vector<std::uint8_t>& px, int w, int h, const std::vector<std::uint8_t>& palette,
                       int id) {
  if (w <= 0 || h <= 0 || px.size() < static_cast<std::size_t>(w) * h || palette.size() < 3 || palette.size() > 768)
    return {};
  // Made to be shown once: speed before size.
  const std::string packed = pc::EncodePng(w, h, px.data(), palette, true);
  if (packed.empty()) return {};
  const std::string data = Base64(reinterpret_cast<const unsigned char*>(packed.data()), packed.size());
  constexpr std::size_t kChunk = 4096;
  std::string out;
  out.reserve(data.size() + data.size() / kChunk * 8 + 96);
  // Only the first chunk carries the image's settings; m=1 announces more and m=0 ends the image.
  // 10000 characters go out as 4096, 4096 and 1808. 4096 is a multiple of 4, so no base64 group is
  // split.
  for (std::size_t at = 0; at < data.size() || at == 0; at += kChunk) {
    const bool more = at + kChunk < data.size();
    out += "\x1b_G";
    if (at == 0) {
      out += "a=T,f=100,q=2,C=1,i=" + std::to_string(id) + ",";
    }
    out += more ? "m=1;" : "m=0;";
    out.append(data, at, kChunk);
    out += "\x1b\\";
    if (data.empty()) break;
  }
  return out;
}

std::string KittyDelete(int id) { return "\x1b_Ga=d,d=I,q=2,i=" + std::to_string(id) + "\x1b\\"; }

}  // namespace front
