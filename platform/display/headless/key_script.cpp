/*
 * Turns the text of a key script into a list of items in script order. parse_key_script walks the
 * text once: a word in braces goes to parse_named, which fills in one item, and a character
 * outside braces becomes a key with its code page 437 value. {ahead} and {/ahead} make no item;
 * they switch a flag that is copied into the items after them. The first error stops the walk, and
 * items parsed before it stay in the list.
 */
#include "key_script.hpp"

#include <strings.h>

#include <cctype>
#include <cstdint>
#include <cstring>

#include "core/cp437.hpp"
#include "core/screen.hpp"

namespace platform {

namespace {

struct Named {
  const char* name;
  int key;
};

const Named kNamed[] = {
    {"enter", 13},
    {"return", 13},
    {"esc", 27},
    {"escape", 27},
    {"backspace", 8},
    {"bs", 8},
    {"tab", 9},
    {"space", ' '},
    {"lbrace", '{'},
    {"rbrace", '}'},
    {"up", extended_key(72)},
    {"down", extended_key(80)},
    {"left", extended_key(75)},
    {"right", extended_key(77)},
    {"home", extended_key(71)},
    {"end", extended_key(79)},
    {"pgup", extended_key(73)},
    {"pgdn", extended_key(81)},
    {"ins", extended_key(82)},
    {"insert", extended_key(82)},
    {"del", extended_key(83)},
    {"delete", extended_key(83)},
    {"f11", extended_key(133)},
    {"f12", extended_key(134)},
};

// The word comes by value so that it can be lowered in place: {F5} and {f5} are the same key, and
// error messages show the lowered form. Fixed words and numbered forms are tried first, the table
// last.
bool parse_named(std::string word, ScriptItem& item, std::string& error) {
  for (auto& ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // A whole decimal number after the prefix, 0 to 2^32 - 1 (a wait is
  // 32-bit milliseconds: a larger one must not wrap to a short one).
  auto number_after = [&](const char* prefix, uint64_t& out) {
    size_t n = std::strlen(prefix);
    if (word.compare(0, n, prefix) != 0) return false;
    const char* digits = word.c_str() + n;
    while (*digits == ' ') ++digits;
    if (*digits < '0' || *digits > '9') return false;
    out = 0;
    for (; *digits >= '0' && *digits <= '9'; ++digits) {
      out = out * 10 + static_cast<uint64_t>(*digits - '0');
      // Checked after each digit, so out is at most 4294967295 before the next step and the 64-bit
      // product cannot wrap.
      if (out > UINT32_MAX) return false;
    }
    return *digits == 0;
  };
  uint64_t v;
  if (word == "dump") return item.kind = ScriptItem::Dump, true;
  if (word == "shot") return item.kind = ScriptItem::Shot, true;
  // Must come before the ctrl-letter rule below, which would turn this word into plain key 3.
  if (word == "ctrl-c") return item.kind = ScriptItem::Interrupt, true;
  if (word.compare(0, 4, "wait") == 0) {
    if (!number_after("wait", v)) {
      error = "{" + word + "}: se espera {wait N} con N de 0 a 4294967295 milisegundos";
      return false;
    }
    item.kind = ScriptItem::Wait;
    item.ms = static_cast<uint32_t>(v);
    return true;
  }
  // A value of 256 or more falls through to the unknown-key error.
  if (number_after("code", v) && v < 256) return item.key = static_cast<int>(v), true;
  if (number_after("ext", v) && v < 256) return item.key = extended_key(static_cast<int>(v)), true;
  if (word.size() == 6 && word.compare(0, 5, "ctrl-") == 0 &&
      std::isalpha(static_cast<unsigned char>(word[5])))
    return item.key = word[5] - 'a' + 1, true;
  // f1 gives scan code 59 and f10 gives 68; f11 and f12 do not follow on and are found in kNamed.
  if ((word.size() == 2 || word.size() == 3) && word[0] == 'f' && number_after("f", v) && v >= 1 && v <= 10)
    return item.key = extended_key(58 + static_cast<int>(v)), true;
  for (const auto& n : kNamed)
    if (word == n.name) return item.key = n.key, true;
  error = "tecla desconocida en el guion: {" + word + "}";
  return false;
}

}  // namespace

bool parse_key_script(std::string_view text, std::vector<ScriptItem>& items, std::string& error) {
  bool ahead = false;
  size_t i = 0;
  while (i < text.size()) {
    ScriptItem item;
    item.ahead = ahead;
    if (text[i] == '{') {
      size_t close = text.find('}', i + 1);
      if (close == std::string_view::npos) {
        error = "falta '}' en el guion de teclas";
        return false;
      }
      std::string word(text.substr(i + 1, close - i - 1));
      i = close + 1;
      if (strcasecmp(word.c_str(), "ahead") == 0) {
        ahead = true;
        continue;
      }
      if (strcasecmp(word.c_str(), "/ahead") == 0) {
        ahead = false;
        continue;
      }
      if (!parse_named(word, item, error)) return false;
      items.push_back(item);
      continue;
    }
    // Also moves i on, as nothing else on this path does.
    const long cp = decode_utf8(text, i);
    if (cp < 0) {
      error = "el guion de teclas no es UTF-8 válido";
      return false;
    }
    if (cp == 0) {
      // Key 0 starts an extended key: it is typed only on purpose.
      error = "un carácter nulo en el guion (la tecla 0 se escribe {code 0})";
      return false;
    }
    if (cp == '\n') {
      item.key = 13;  // a line of a script file ends with Enter
    } else if (cp == '\r') {
      // Dropped, so a line that ends in CR LF gives one Enter, not two.
      continue;
    } else {
      int b = unicode_to_cp437(static_cast<char32_t>(cp));
      if (b < 0) {
        error = "carácter sin código en la página 437 en el guion";
        return false;
      }
      item.key = b;
    }
    items.push_back(item);
  }
  return true;
}

}  // namespace platform
