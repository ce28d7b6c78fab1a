// Escape sequences are collected byte by byte so that a sequence split over
// several reads still decodes; a sequence the decoder does not know is
// dropped whole rather than typed as stray letters.
#include "key_decoder.hpp"

#include "core/cp437.hpp"

namespace platform::term {
namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr Key ext(int scan) { return 0x100 | scan; }

// The ten navigation keys and their DOS scan codes: plain, with Ctrl, with Alt.
enum Nav { kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kIns, kDel, kNavCount };
constexpr uint8_t kNavPlain[kNavCount] = {72, 80, 75, 77, 71, 79, 73, 81, 82, 83};
constexpr uint8_t kNavCtrl[kNavCount] = {141, 145, 115, 116, 119, 117, 132, 118, 146, 147};
constexpr uint8_t kNavAlt[kNavCount] = {152, 160, 155, 157, 151, 159, 153, 161, 162, 163};

// Modifier bits as xterm encodes them in its second parameter (value - 1).
constexpr int kShift = 1, kAlt = 2, kCtrl = 4;

Key nav_key(Nav n, int mods) {
  if (mods & kCtrl) return ext(kNavCtrl[n]);
  if (mods & kAlt) return ext(kNavAlt[n]);
  return ext(kNavPlain[n]);
}

// F1..F12 (f = 1..12) with modifiers.
Key function_key(int f, int mods) {
  if (f >= 11) {
    int base = (mods & kCtrl) ? 137 : (mods & kAlt) ? 139 : (mods & kShift) ? 135 : 133;
    return ext(base + (f - 11));
  }
  int base = (mods & kCtrl) ? 94 : (mods & kAlt) ? 104 : (mods & kShift) ? 84 : 59;
  return ext(base + (f - 1));
}

// Alt with a letter, digit or a few other keys, as the PC keyboard reported them.
Key alt_key(uint8_t b) {
  static constexpr uint8_t kLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                           49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (b >= 'a' && b <= 'z') return ext(kLetters[b - 'a']);
  if (b >= 'A' && b <= 'Z') return ext(kLetters[b - 'A']);
  if (b >= '1' && b <= '9') return ext(120 + (b - '1'));
  if (b == '0') return ext(129);
  if (b == '-') return ext(130);
  if (b == '=') return ext(131);
  if (b == 0x7F || b == 0x08) return ext(14);
  return 0;
}

// The "ESC [ n ~" keys: VT220 numbering, with the rxvt variants.
Key tilde_key(int n, int mods) {
  switch (n) {
    case 1:
    case 7:
      return nav_key(kHome, mods);
    case 2:
      return nav_key(kIns, mods);
    case 3:
      return nav_key(kDel, mods);
    case 4:
    case 8:
      return nav_key(kEnd, mods);
    case 5:
      return nav_key(kPgUp, mods);
    case 6:
      return nav_key(kPgDn, mods);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return function_key(n - 10, mods);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return function_key(n - 11, mods);
    case 23:
    case 24:
      return function_key(n - 12, mods);
    // rxvt and the Linux console send Shift-F3..F10 as the VT220 F13..F20.
    case 25:
    case 26:
      return function_key(n - 22, mods | kShift);
    case 28:
    case 29:
      return function_key(n - 23, mods | kShift);
    case 31:
    case 32:
    case 33:
    case 34:
      return function_key(n - 24, mods | kShift);
    default:
      return 0;
  }
}

// A letter final of CSI or SS3: cursor keys, Home/End, F1-F4, keypad.
Key letter_key(uint8_t final, int mods, bool ss3) {
  switch (final) {
    case 'A':
      return nav_key(kUp, mods);
    case 'B':
      return nav_key(kDown, mods);
    case 'C':
      return nav_key(kRight, mods);
    case 'D':
      return nav_key(kLeft, mods);
    case 'H':
      return nav_key(kHome, mods);
    case 'F':
      return nav_key(kEnd, mods);
    case 'E':
      return ext(76);  // keypad 5 without Num Lock
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return function_key(final - 'P' + 1, mods);
    // rxvt: Shift-arrows as CSI a..d, Ctrl-arrows as SS3 a..d.
    case 'a':
      return nav_key(kUp, ss3 ? kCtrl : mods);
    case 'b':
      return nav_key(kDown, ss3 ? kCtrl : mods);
    case 'c':
      return nav_key(kRight, ss3 ? kCtrl : mods);
    case 'd':
      return nav_key(kLeft, ss3 ? kCtrl : mods);
    case 'Z':
      return ss3 ? 0 : ext(15);  // Shift-Tab
    default:
      break;
  }
  if (!ss3) return 0;
  // Keypad in application mode.
  if (final == 'M') return 13;
  if (final >= 'p' && final <= 'y') return '0' + (final - 'p');
  switch (final) {
    case 'j':
      return '*';
    case 'k':
      return '+';
    case 'l':
      return ',';
    case 'm':
      return '-';
    case 'n':
      return '.';
    case 'o':
      return '/';
    case 'X':
      return '=';
    default:
      return 0;
  }
}

}  // namespace

void KeyDecoder::feed(const uint8_t* data, size_t n, uint64_t now_us, std::vector<Key>& out) {
  if (pending() && now_us >= deadline_us()) expire(now_us, out);
  for (size_t i = 0; i < n; ++i) {
    if (!pending()) started_us_ = now_us;
    byte(data[i], out);
  }
}

void KeyDecoder::expire(uint64_t now_us, std::vector<Key>& out) {
  if (!pending() || now_us < deadline_us()) return;
  if (kind_ == Kind::Esc) {
    flush_as_typed(out);
  } else {
    len_ = 0;
    kind_ = Kind::None;
  }
}

void KeyDecoder::flush_as_typed(std::vector<Key>& out) {
  // ESC on its own, then whatever followed it as ordinary keys.
  uint8_t rest[kMaxSeq];
  size_t n = len_ > 0 ? len_ - 1 : 0;
  for (size_t i = 0; i < n; ++i) rest[i] = seq_[i + 1];
  len_ = 0;
  kind_ = Kind::None;
  out.push_back(27);
  for (size_t i = 0; i < n; ++i) plain(rest[i], out);
}

void KeyDecoder::byte(uint8_t b, std::vector<Key>& out) {
  if (kind_ == Kind::Apc) {
    // A terminal's application string (a kitty graphics reply): dropped up
    // to its ST; an ESC that does not start the ST starts a sequence afresh.
    if (apc_esc_) {
      apc_esc_ = false;
      len_ = 0;
      kind_ = Kind::None;
      if (b == '\\') return;
      kind_ = Kind::Esc;
      seq_[0] = kEsc;
      len_ = 1;
      start_escape_body(b, out);
      return;
    }
    apc_esc_ = b == kEsc;
    return;
  }
  if (kind_ == Kind::Utf8) {
    if ((b & 0xC0) == 0x80) {
      seq_[len_++] = b;
      if (len_ < utf8_need_) return;
      char32_t cp = seq_[0] & (0x7F >> utf8_need_);
      for (size_t i = 1; i < len_; ++i) cp = (cp << 6) | (seq_[i] & 0x3F);
      len_ = 0;
      kind_ = Kind::None;
      static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
      if (cp < kMin[utf8_need_] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return;
      int c = unicode_to_cp437(cp);
      if (c > 0) out.push_back(c);
      return;
    }
    // A broken character: drop it and read this byte afresh.
    len_ = 0;
    kind_ = Kind::None;
    plain(b, out);
    return;
  }
  if (kind_ != Kind::Esc) {
    plain(b, out);
    return;
  }
  if (len_ == 1) {
    start_escape_body(b, out);
    return;
  }
  const bool ss3 = seq_[1] == 'O';
  const bool linux_fkey = !ss3 && len_ == 2 && b == '[';
  if (b < 0x20 || b == 0x7F) {
    // A control byte cannot be part of a key sequence: the sequence was cut.
    len_ = 0;
    kind_ = Kind::None;
    plain(b, out);
    return;
  }
  if (len_ >= kMaxSeq) {  // nothing we know is this long
    len_ = 0;
    kind_ = Kind::None;
    return;
  }
  seq_[len_++] = b;
  if (linux_fkey) return;
  const bool is_final = (b >= 0x40 && b <= 0x7E) || (!ss3 && b == '$');
  if (is_final) finish_sequence(out);
}

void KeyDecoder::start_escape_body(uint8_t b, std::vector<Key>& out) {
  if (b == '[' || b == 'O') {
    seq_[len_++] = b;
    return;
  }
  if (b == '_') {  // APC: no key starts so (Alt has no code for '_')
    seq_[len_++] = b;
    kind_ = Kind::Apc;
    apc_esc_ = false;
    return;
  }
  len_ = 0;
  kind_ = Kind::None;
  if (b == kEsc) {  // ESC ESC: the first stands alone
    out.push_back(27);
    plain(b, out);
    return;
  }
  if (Key k = alt_key(b)) {
    out.push_back(k);
    return;
  }
  out.push_back(27);
  plain(b, out);
}

void KeyDecoder::finish_sequence(std::vector<Key>& out) {
  const bool ss3 = seq_[1] == 'O';
  const uint8_t final = seq_[len_ - 1];
  size_t n = len_;
  len_ = 0;
  kind_ = Kind::None;

  // Linux console F1-F5: ESC [ [ A..E
  if (!ss3 && n == 4 && seq_[2] == '[') {
    if (final >= 'A' && final <= 'E') out.push_back(function_key(final - 'A' + 1, 0));
    return;
  }
  // Parameters: digits separated by ';'. Private or intermediate bytes mean
  // a report or a key protocol we never asked for: ignore the sequence.
  int params[4] = {0, 0, 0, 0};
  int count = 0;
  bool have_digit = false;
  for (size_t i = 2; i + 1 < n; ++i) {
    uint8_t c = seq_[i];
    if (c >= '0' && c <= '9') {
      if (count < 4 && params[count] < 10000) params[count] = params[count] * 10 + (c - '0');
      have_digit = true;
    } else if (c == ';') {
      ++count;
      have_digit = false;
    } else {
      return;
    }
  }
  if (have_digit || count > 0) ++count;
  // xterm: CSI 1;mod X, SS3 mod X (some terminals), CSI n;mod ~
  int mods = 0;
  if (ss3 && count == 1) mods = params[0] > 1 ? params[0] - 1 : 0;
  if (count >= 2 && params[1] > 1) mods = params[1] - 1;

  Key k = 0;
  if (!ss3 && (final == '~' || final == '$' || final == '^' || final == '@')) {
    if (final == '$') mods |= kShift;
    if (final == '^') mods |= kCtrl;
    if (final == '@') mods |= kCtrl | kShift;
    k = tilde_key(params[0], mods);
  } else {
    k = letter_key(final, mods, ss3);
  }
  if (k) out.push_back(k);
}

void KeyDecoder::plain(uint8_t b, std::vector<Key>& out) {
  if (b == kEsc) {
    kind_ = Kind::Esc;
    seq_[0] = b;
    len_ = 1;
    return;
  }
  if (b >= 0x80) {
    int need = (b >= 0xC2 && b <= 0xDF) ? 2 : (b >= 0xE0 && b <= 0xEF) ? 3 : (b >= 0xF0 && b <= 0xF4) ? 4 : 0;
    if (need == 0) return;  // not the start of a UTF-8 character
    kind_ = Kind::Utf8;
    utf8_need_ = static_cast<size_t>(need);
    seq_[0] = b;
    len_ = 1;
    return;
  }
  switch (b) {
    case 0x00:
      out.push_back(ext(3));
      return;  // Ctrl-@ / Ctrl-Space
    case 0x0A:
    case 0x0D:
      out.push_back(13);
      return;
    case 0x7F:
    case 0x08:
      out.push_back(8);
      return;
    default:
      out.push_back(b);
      return;
  }
}

}  // namespace platform::term
