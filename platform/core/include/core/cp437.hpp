// Code page 437 <-> Unicode. Inside the model every byte is CP437; only
// front ends and dumps convert.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

/// The Unicode glyph shown for each CP437 byte (0 maps to U+0000).
extern const std::array<char32_t, 256> kCp437ToUnicode;
/// The CP437 byte for a code point, or -1 when the code page lacks it.
int unicode_to_cp437(char32_t cp);
/// Writes cp (below U+10000) as UTF-8 into out; returns the byte count (1..3).
int append_utf8(char32_t cp, char* out);
/// Results of decode_utf8 besides a code point.
constexpr long kUtf8Malformed = -1;  // bad bytes or an overlong form, passed over
constexpr long kUtf8Truncated = -2;  // the sequence goes on past the end; i unchanged
/// Decodes the UTF-8 sequence at s[i] and moves i past it.
long decode_utf8(std::string_view s, size_t& i);
/// CP437 text to UTF-8 (code 0 as a blank).
std::string cp437_to_utf8(std::string_view bytes);

}  // namespace platform
