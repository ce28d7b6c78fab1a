// A forced protocol still needs the size of a cell; when no one tells it,
// the 8x16 cell of the VGA text mode is assumed. In "auto", a terminal that
// does not tell its cell size gets the blocks: its picture could not be
// placed.
#include "image_choice.hpp"

#include <algorithm>
#include <cstdlib>

namespace platform::term {
namespace {

constexpr size_t kMaxReceived = 4096;

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

std::string ImageChoice::begin(const TerminalSettings& s, int cols, int rows, int cell_w, int cell_h,
                               uint64_t now_us) {
  wanted_ = s.graphics == "kitty"    ? Wanted::Kitty
            : s.graphics == "sixel"  ? Wanted::Sixel
            : s.graphics == "blocks" ? Wanted::Blocks
                                     : Wanted::Auto;
  cols_ = cols;
  rows_ = rows;
  cell_w_ = cell_w;
  cell_h_ = cell_h;
  probing_ = false;
  received_.clear();
  replies_ = TerminalReplies{};
  graphics_ = Graphics::Blocks;
  if (wanted_ == Wanted::Blocks) return {};
  // A multiplexer answers for itself and passes no image through; the Linux
  // console shows none and would print the kitty query's text.
  const bool multiplexer = s.tmux || starts_with(s.term, "screen") || starts_with(s.term, "tmux");
  if (wanted_ == Wanted::Auto && (multiplexer || s.term == "linux")) return {};
  const bool cell_known = cell_w > 0 && cell_h > 0;
  if (wanted_ != Wanted::Auto && cell_known) {
    graphics_ = wanted_ == Wanted::Kitty ? Graphics::Kitty : Graphics::Sixel;
    return {};
  }
  probing_ = true;
  deadline_us_ = now_us + probe_timeout_from(s.reply_ms);
  return probe_queries(wanted_ == Wanted::Auto, !cell_known);
}

uint64_t probe_timeout_from(const std::string& reply_ms) {
  if (reply_ms.empty()) return kProbeTimeoutUs;
  const long v = std::strtol(reply_ms.c_str(), nullptr, 10);
  return static_cast<uint64_t>(std::clamp(v, 1L, 10000L)) * 1000;
}

void ImageChoice::input(const uint8_t* data, size_t n, uint64_t now_us, std::string& keys) {
  if (!probing_) {
    keys.append(reinterpret_cast<const char*>(data), n);
    return;
  }
  received_.append(reinterpret_cast<const char*>(data), n);
  // Replies are short: a flood of bytes is typing (a paste), not an answer.
  if (received_.size() > kMaxReceived || scan_replies(received_).replies.answered || now_us >= deadline_us_)
    finish(keys);
}

void ImageChoice::expire(uint64_t now_us, std::string& keys) {
  if (probing_ && now_us >= deadline_us_) finish(keys);
}

void ImageChoice::finish(std::string& keys) {
  const ReplyScan scan = scan_replies(received_);
  received_.clear();
  probing_ = false;
  replies_ = scan.replies;
  keys += scan.keys;
  if (cell_w_ <= 0 || cell_h_ <= 0) {
    if (replies_.cell_w > 0 && replies_.cell_h > 0) {
      cell_w_ = replies_.cell_w;
      cell_h_ = replies_.cell_h;
    } else if (replies_.text_w >= cols_ && replies_.text_h >= rows_ && cols_ > 0 && rows_ > 0) {
      cell_w_ = replies_.text_w / cols_;
      cell_h_ = replies_.text_h / rows_;
    }
  }
  const bool cell_known = cell_w_ > 0 && cell_h_ > 0;
  switch (wanted_) {
    case Wanted::Kitty:
    case Wanted::Sixel:
      if (!cell_known) cell_w_ = 8, cell_h_ = 16;
      graphics_ = wanted_ == Wanted::Kitty ? Graphics::Kitty : Graphics::Sixel;
      break;
    case Wanted::Auto:
      graphics_ = !cell_known      ? Graphics::Blocks
                  : replies_.kitty ? Graphics::Kitty
                  : replies_.sixel ? Graphics::Sixel
                                   : Graphics::Blocks;
      break;
    case Wanted::Blocks:
      graphics_ = Graphics::Blocks;
      break;
  }
}

}  // namespace platform::term
