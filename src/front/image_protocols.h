// Terminal image protocols for the graphics screen: which one to use, and
// the kitty graphics protocol's escape sequences.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace front {

enum class ImageProtocol { kNone, kSixel, kKitty };

// The query a kitty-protocol terminal answers with "ESC _ G i=31;OK ESC \";
// others ignore it. Sent ahead of the device-attributes query, whose reply
// every terminal sends, so that the wait ends there.
inline constexpr std::string_view kKittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
inline constexpr std::string_view kAttributesQuery = "\x1b[c";

// True when the replies hold a kitty graphics OK for the query above.
bool KittyInReplies(std::string_view replies);

// The protocol to use: ZERK_GRAPHICS ("kitty", "sixel" or "text") decides,
// else ZERK_SIXEL ("1" or "0", the older switch), else the terminal's
// replies to the queries (kitty before sixel). Null texts are unset
// variables. Sixel only where it was built in.
ImageProtocol ChooseProtocol(const char* graphics_env, const char* sixel_env, std::string_view replies,
                             bool sixel_built);
// Whether the queries are needed at all, or a variable decides.
bool ProtocolNeedsQuery(const char* graphics_env, const char* sixel_env);
// Why ZERK_GRAPHICS cannot be used, naming the choices; empty when it is
// unset, empty or one of them.
std::string GraphicsEnvProblem(const char* graphics_env);

// Whether the program runs inside a terminal multiplexer (tmux, screen,
// zellij), from TERM, TMUX, STY and ZELLIJ (null when unset). A
// multiplexer takes the kitty query, an APC string, for a window title and
// shows it instead of answering; it answers the attributes' query itself.
bool InMultiplexer(const char* term, const char* tmux, const char* sty, const char* zellij);

// The colours a picture of colour indices uses, as RGB triples in the order
// of their first use, and the pixels renumbered into that palette: image
// encoders take a table of a few colours far faster than one of 256.
std::vector<std::uint8_t> UsedColours(std::vector<std::uint8_t>& px, const std::uint8_t (&rgb)[256][3]);

// A kitty image of w x h pixels, indices into palette (RGB triples, at most
// 256), placed at the cursor without moving it, replacing the image of the
// same id: a palette PNG (4 bits a pixel for up to 16 colours), base64, in
// chunks of the protocol's size. The terminal sends no reply. Empty when
// it cannot be encoded.
std::string KittyImage(const std::vector<std::uint8_t>& px, int w, int h, const std::vector<std::uint8_t>& palette,
                       int id);
// Deletes the image of that id from the screen and the terminal's memory.
std::string KittyDelete(int id);

}  // namespace front
