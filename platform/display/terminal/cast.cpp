// The text screen as an asciicast: a JSON header, then one output event a
// frame holding the bytes the terminal display would send for it.
#include <cstdio>
#include <memory>
#include <string>

#include "core/screen.hpp"
#include "display/terminal.hpp"
#include "renderer.hpp"

namespace platform {

// Turns successive text screens into timed lines of one recording file. `create` opens the file
// and writes the header, `frame` adds a line when the renderer yields bytes, and `close` reports
// the outcome. They share this state: one renderer for the whole file, the time of the first
// frame, and `ok`, which stays false after a failed write, so the failure surfaces only at
// `close`.
struct CastWriter::Impl {
  std::FILE* file = nullptr;
  term::Renderer renderer{
      term::RenderOptions{term::ColorDepth::TrueColor, term::BlockMode::Half, false, true}};
  bool started = false;
  uint64_t start_us = 0;
  bool ok = true;
  std::string bytes;
  std::string line;

  void put(const std::string& s) {
    if (std::fwrite(s.data(), 1, s.size(), file) != s.size()) ok = false;
  }
};

namespace {

// JSON string contents: the renderer's bytes are UTF-8 already; quotes,
// backslashes and control characters are escaped.
void append_json(std::string& out, const std::string& bytes) {
  static const char hex[] = "0123456789abcdef";
  // Unsigned, so that UTF-8 bytes from 0x80 up are not below 0x20 and pass through unchanged.
  for (unsigned char c : bytes) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
}

}  // namespace

CastWriter::CastWriter(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

CastWriter::~CastWriter() { close(); }

std::unique_ptr<CastWriter> CastWriter::create(const std::string& path, std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->file = std::fopen(path.c_str(), "wb");
  if (!impl->file) {
    error = path;
    return nullptr;
  }
  impl->renderer.resize(kCols, kRows);
  impl->put("{\"version\": 2, \"width\": 80, \"height\": 25, \"env\": {\"TERM\": \"xterm-256color\"}}\n");
  return std::unique_ptr<CastWriter>(new CastWriter(std::move(impl)));
}

void CastWriter::frame(const TextScreen& screen, uint64_t us) {
  Impl& w = *impl_;
  if (!w.file) return;
  // The first frame sets time zero even if it renders to nothing.
  if (!w.started) {
    w.started = true;
    w.start_us = us;
  }
  w.bytes.clear();
  w.renderer.render(Frame{&screen, VideoMode::Text, nullptr, true}, w.bytes);
  if (w.bytes.empty()) return;
  const uint64_t t = us - w.start_us;
  char stamp[32];
  // Zero-padded to six digits: 16667 us gives 0.016667, where unpadded digits would read as
  // 0.16667.
  std::snprintf(stamp, sizeof stamp, "[%llu.%06llu, \"o\", \"", static_cast<unsigned long long>(t / 1000000),
                static_cast<unsigned long long>(t % 1000000));
  w.line.assign(stamp);
  append_json(w.line, w.bytes);
  w.line += "\"]\n";
  w.put(w.line);
}

bool CastWriter::close() {
  if (!impl_ || !impl_->file) return impl_ ? impl_->ok : true;
  // Closing flushes buffered bytes, so a full disk may show only here.
  if (std::fclose(impl_->file) != 0) impl_->ok = false;
  // A later call, such as the destructor's, then returns the same result without closing twice.
  impl_->file = nullptr;
  return impl_->ok;
}

}  // namespace platform
