// The key script of the headless display: literal characters, named keys in
// braces, pauses of virtual time, dump marks and type-ahead. docs/headless.md
// gives the syntax.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptItem {
  enum Kind { Key, Wait, Dump, Shot, Interrupt } kind = Key;
  int key = 0;          // for Key: a code 0..255, or extended_key(scan)
  uint32_t ms = 0;      // for Wait
  bool ahead = false;   // for Key: already waiting in the keyboard buffer
};

/// Parses a script; on a syntax error returns false and sets `error`.
bool parse_key_script(std::string_view text, std::vector<ScriptItem>& items, std::string& error);

}  // namespace platform
