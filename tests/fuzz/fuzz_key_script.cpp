// The headless display's key-script parser: any text is parsed or refused
// with a message, never crashes; what it accepts holds only valid items,
// and written back in the canonical syntax it parses to the same items.
//
// Input: the script's text. Corpus: corpus/key_script/.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "key_script.hpp"

namespace {

using platform::ScriptItem;

// The items in the canonical syntax: every key by its code.
std::string canonical(const std::vector<ScriptItem>& items) {
  std::string out;
  bool ahead = false;
  for (const ScriptItem& it : items) {
    const bool want_ahead = it.kind == ScriptItem::Key && it.ahead;
    if (it.kind == ScriptItem::Key && want_ahead != ahead) {
      out += want_ahead ? "{ahead}" : "{/ahead}";
      ahead = want_ahead;
    }
    switch (it.kind) {
      case ScriptItem::Key:
        out += it.key > 255 ? "{ext " + std::to_string(it.key & 0xFF) + "}"
                            : "{code " + std::to_string(it.key) + "}";
        break;
      case ScriptItem::Wait:
        out += "{wait " + std::to_string(it.ms) + "}";
        break;
      case ScriptItem::Dump:
        out += "{dump}";
        break;
      case ScriptItem::Shot:
        out += "{shot}";
        break;
      case ScriptItem::Interrupt:
        out += "{ctrl-c}";
        break;
    }
  }
  return out;
}

bool same(const std::vector<ScriptItem>& a, const std::vector<ScriptItem>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != b[i].kind) return false;
    if (a[i].kind == ScriptItem::Key && (a[i].key != b[i].key || a[i].ahead != b[i].ahead)) return false;
    if (a[i].kind == ScriptItem::Wait && a[i].ms != b[i].ms) return false;
  }
  return true;
}

[[noreturn]] void fault(const char* what) {
  std::fprintf(stderr, "key script: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptItem> items;
  std::string error;
  if (!platform::parse_key_script(text, items, error)) {
    if (error.empty()) fault("refused without a message");
    return 0;
  }
  for (const ScriptItem& it : items)
    if (it.kind == ScriptItem::Key && (it.key < 0 || (it.key > 255 && (it.key & ~0xFF) != 0x100)))
      fault("an invalid key");
  const std::string again = canonical(items);
  std::vector<ScriptItem> reparsed;
  if (!platform::parse_key_script(again, reparsed, error))
    fault(("its canonical form is refused: " + error).c_str());
  if (!same(items, reparsed)) fault("its canonical form parses to other items");
  return 0;
}
