// A reply is recognised only whole and in its exact form; anything else,
// however close, is handed on as typed bytes. Numbers are bounded, so no
// input can overflow them.
#include "probe.hpp"

namespace platform::term {
namespace {

constexpr char kEsc = '\x1b';
constexpr size_t kMaxParams = 16;
constexpr size_t kMaxKittyReply = 256;

std::string id_text() { return std::to_string(kKittyQueryId); }

// CSI parameters starting at `s[i]`: digits and ';' up to a final byte.
// Fills `params` (at most kMaxParams, each below 100000, an empty one 0)
// and returns the
// index of the final byte, or npos when the form is not that.
size_t csi_params(std::string_view s, size_t i, int* params, size_t& count) {
  count = 0;
  int v = 0;
  int digits = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      if (++digits > 5) return std::string_view::npos;
      v = v * 10 + (c - '0');
    } else if (c == ';') {  // an empty parameter is 0 (kitty's "62;")
      if (count + 1 >= kMaxParams) return std::string_view::npos;
      params[count++] = v;
      v = 0;
      digits = 0;
    } else if (c >= 0x40 && c <= 0x7E) {
      params[count++] = v;
      return i;
    } else {
      return std::string_view::npos;
    }
  }
  return std::string_view::npos;  // cut short
}

// A reply at s[at] (which is ESC): its length, or 0 when there is none.
size_t reply_at(std::string_view s, size_t at, TerminalReplies& r) {
  if (at + 2 >= s.size()) return 0;
  int params[kMaxParams];
  size_t count = 0;
  if (s[at + 1] == '[' && s[at + 2] == '?') {
    // Device attributes: CSI ? Pp ; Ps ... c
    const size_t end = csi_params(s, at + 3, params, count);
    if (end == std::string_view::npos || s[end] != 'c') return 0;
    r.answered = true;
    for (size_t i = 1; i < count; ++i)
      if (params[i] == 4) r.sixel = true;
    return end + 1 - at;
  }
  if (s[at + 1] == '[') {
    // XTWINOPS: CSI 6 ; height ; width t (a cell), CSI 4 ; ... t (the text area)
    const size_t end = csi_params(s, at + 2, params, count);
    if (end == std::string_view::npos || s[end] != 't' || count != 3) return 0;
    if (params[0] == 6) {
      r.cell_h = params[1];
      r.cell_w = params[2];
    } else if (params[0] == 4) {
      r.text_h = params[1];
      r.text_w = params[2];
    } else {
      return 0;
    }
    return end + 1 - at;
  }
  if (s[at + 1] == '_' && s[at + 2] == 'G') {
    // APC G <keys> ; <message> ST, for our query's id only.
    const size_t end = s.find("\x1b\\", at + 3);
    if (end == std::string_view::npos || end - at > kMaxKittyReply) return 0;
    const std::string_view body = s.substr(at + 3, end - at - 3);
    const size_t semi = body.find(';');
    // A reply holds no ESC: one inside is another sequence's start.
    if (semi == std::string_view::npos || body.find(kEsc) != std::string_view::npos) return 0;
    const std::string_view keys = body.substr(0, semi), message = body.substr(semi + 1);
    bool ours = false;
    for (size_t k = 0; k <= keys.size();) {
      size_t comma = keys.find(',', k);
      if (comma == std::string_view::npos) comma = keys.size();
      if (keys.substr(k, comma - k) == "i=" + id_text()) ours = true;
      k = comma + 1;
    }
    if (!ours) return 0;
    r.kitty = message == "OK";
    return end + 2 - at;
  }
  return 0;
}

}  // namespace

std::string probe_queries(bool kitty, bool cell_size) {
  std::string q;
  // A 1x1 RGB image, only queried: a terminal of the protocol answers OK or
  // an error and keeps nothing; the others ignore the string.
  if (kitty) q += "\x1b_Gi=" + id_text() + ",s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
  if (cell_size) q += "\x1b[16t\x1b[14t";
  q += "\x1b[c";
  return q;
}

ReplyScan scan_replies(std::string_view s) {
  ReplyScan out;
  for (size_t i = 0; i < s.size();) {
    // Nothing answers after the device attributes: later bytes are keys.
    if (s[i] == kEsc && !out.replies.answered) {
      if (const size_t n = reply_at(s, i, out.replies)) {
        i += n;
        continue;
      }
    }
    out.keys += s[i++];
  }
  return out;
}

}  // namespace platform::term
