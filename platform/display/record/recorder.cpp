// The run's recording: the text screen goes to asciicasts, the graphics
// screen to GIFs, one file for each stretch of the run in one mode. A run
// with a single stretch writes FILE's own name (FILE.cast for text, FILE.gif
// for graphics, FILE's ".cast" or ".gif" ending put aside); a run that
// switches modes numbers its stretches in order: FILE.1.cast, FILE.2.gif...
// Frames are taken at most every 1/60 s of the program's clock (the virtual
// one in headless runs, so a key script always gives the same files), and
// always before the program waits.
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "display/record.hpp"
#include "display/terminal.hpp"
#include "gif_writer.hpp"

namespace platform {

namespace {

constexpr uint64_t kFrameIntervalUs = 16667;

// The screen a runner prepares, before the program shows anything.
bool blank_text(const TextScreen& t) {
  for (const Cell& c : t.cells)
    if (c.ch != ' ' || c.attr != 7) return false;
  return t.cursor_x == 0 && t.cursor_y == 0;
}

class FileRecorder final : public Recorder {
 public:
  explicit FileRecorder(std::string base) : base_(std::move(base)) {}

  // Creates the first file now, so that a name that cannot be written is
  // known at the start (it is renamed at the end if it stays the only one).
  bool check(std::string& error) {
    const std::string probe = base_ + ".1.cast";
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    if (!f) {
      error = probe;
      return false;
    }
    std::fclose(f);
    std::remove(probe.c_str());
    return true;
  }

  uint64_t offer(const Frame& f, uint64_t now, bool before_wait) override {
    if (failed_) return UINT64_MAX;
    if (f.serial == last_serial_ && started_) return last_us_ + kFrameIntervalUs;
    if (!before_wait && started_ && now - last_us_ < kFrameIntervalUs) return last_us_ + kFrameIntervalUs;
    last_serial_ = f.serial;
    started_ = true;
    last_us_ = now;
    take(f, now);
    return now + kFrameIntervalUs;
  }

  void finish(const Frame& f, uint64_t now) override {
    if (finished_) return;
    finished_ = true;
    if (!failed_) take(f, now);
    end_stretch(now);
    if (failed_) return;
    // A single stretch takes FILE's own name.
    if (names_.size() == 1) {
      const std::string& from = names_[0];
      const std::string to = base_ + from.substr(from.rfind('.'));
      std::rename(from.c_str(), to.c_str());
    }
  }

 private:
  enum class Kind { None, Text, Graphics };

  void take(const Frame& f, uint64_t now) {
    const Framebuffer& fb = *f.fb;
    const bool graphics = f.mode == VideoMode::Graphics && fb.width > 0 && fb.height > 0;
    if (graphics) {
      if (kind_ != Kind::Graphics || gif_->width() != fb.width || gif_->height() != fb.height) {
        end_stretch(now);
        start_graphics(fb.width, fb.height);
      }
      if (gif_) gif_->frame(fb, now, kFrameIntervalUs);
    } else {
      if (kind_ != Kind::Text) {
        end_stretch(now);
        // Nothing is recorded of the blank prepared screen (before a
        // graphics program starts, or after it closes graphics).
        if (blank_text(*f.text)) return;
        start_text();
      }
      if (cast_) cast_->frame(*f.text, now);
    }
  }

  std::string next_name(const char* ext) {
    names_.push_back(base_ + "." + std::to_string(names_.size() + 1) + ext);
    return names_.back();
  }

  void start_text() {
    std::string error;
    cast_ = CastWriter::create(next_name(".cast"), error);
    if (!cast_) fail(error);
    kind_ = Kind::Text;
  }

  void start_graphics(int w, int h) {
    std::string error;
    gif_ = std::make_unique<record::GifWriter>();
    if (!gif_->create(next_name(".gif"), w, h, error)) {
      gif_.reset();
      fail(error);
    }
    kind_ = Kind::Graphics;
  }

  void end_stretch(uint64_t now) {
    if (cast_ && !cast_->close()) fail(names_.back());
    if (gif_ && !gif_->close(now)) fail(names_.back());
    cast_.reset();
    gif_.reset();
    kind_ = Kind::None;
  }

  void fail(const std::string& name) {
    if (failed_) return;
    failed_ = true;
    // To the real standard error: the program's own streams are on its screen.
    const std::string text = "MAGIRO_RECORD: no se puede escribir " + name + "\n";
    ssize_t ignored = ::write(STDERR_FILENO, text.data(), text.size());
    (void)ignored;
  }

  std::string base_;
  std::vector<std::string> names_;
  Kind kind_ = Kind::None;
  std::unique_ptr<CastWriter> cast_;
  std::unique_ptr<record::GifWriter> gif_;
  uint64_t last_serial_ = 0;
  uint64_t last_us_ = 0;
  bool started_ = false;
  bool failed_ = false;
  bool finished_ = false;
};

}  // namespace

std::unique_ptr<Recorder> make_recorder(const std::string& file, std::string& error) {
  std::string base = file;
  for (const char* ext : {".cast", ".gif"}) {
    const std::string e(ext);
    if (base.size() > e.size() && base.compare(base.size() - e.size(), e.size(), e) == 0)
      base.resize(base.size() - e.size());
  }
  auto r = std::make_unique<FileRecorder>(base);
  if (!r->check(error)) return nullptr;
  return r;
}

}  // namespace platform
