// Headless display: the reference front end of tests and automation. It
// shows nothing; keys come from a script, timed by the program's clock (the
// assembly point makes it virtual), and the screen is dumped as text (and
// PNG) at exit and at marked points. See docs/headless.md.
#include "display/headless.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/cp437.hpp"
#include "core/host_file.hpp"
#include "key_script.hpp"
#include "picture/screen_text.hpp"
#include "picture/snapshot.hpp"

namespace platform {

namespace {

// A key the script types without a pause before it becomes visible to kbhit
// only after the program has been polling for this long; a blocking read
// takes it at once. So loops that drop waiting keys do not eat typed ones.
constexpr uint64_t kUntimedGraceUs = 55000;

// No script is anywhere near this long; a file past it (a device that never
// ends, such as /dev/zero) is refused before it fills the memory.
constexpr size_t kMaxKeyFile = size_t{16} << 20;

enum class KeyFile { read, unreadable, too_long };

// The whole file into `out`; unreadable with errno set (a folder, a FIFO
// or a socket is no script).
KeyFile read_key_file(const std::string& path, std::string& out) {
  const int fd = open_host_file(path.c_str(), O_RDONLY);
  if (fd < 0) return KeyFile::unreadable;
  char buf[8192];
  size_t length = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int e = errno;
      ::close(fd);
      errno = e;
      return KeyFile::unreadable;
    }
    if (n == 0) break;
    length += static_cast<size_t>(n);
    if (length > kMaxKeyFile) {
      ::close(fd);
      return KeyFile::too_long;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return KeyFile::read;
}

// Messages of the display go to the real standard error: the program's
// own streams are its screen.
void report(const std::string& why) { (void)write_all(STDERR_FILENO, "headless: " + why + "\n"); }

bool write_file(const std::string& path, const std::string& data) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool ok = write_all(fd, data);
  const int e = errno;
  if (::close(fd) != 0 && ok) return false;
  errno = e;
  return ok;
}

// The screens as files: the last one in MAGIRO_DUMP (or on standard output)
// and, with MAGIRO_PNG, its picture beside it; mark N in <MAGIRO_DUMP>.N.txt
// or .png.
class FileOutput final : public ScreenOutput {
 public:
  explicit FileOutput(const HeadlessSettings& settings)
      : dump_path_(settings.dump_path), with_attrs_(settings.dump_attrs), final_png_(settings.final_png) {}

  bool mark(int n, bool picture, const Frame& f, std::string& what) override {
    what = (dump_path_.empty() ? std::string("magiro-dump") : dump_path_) + "." + std::to_string(n) +
           (picture ? ".png" : ".txt");
    return picture ? write_png(what, render_screen(f)) : write_file(what, screen_dump(f, with_attrs_));
  }

  bool last_screen(const Frame& f, std::string& what) override {
    const std::string dump = screen_dump(f, with_attrs_);
    if (dump_path_.empty()) {
      what = "la salida estándar";
      return write_all(STDOUT_FILENO, dump);
    }
    what = dump_path_;
    if (!write_file(dump_path_, dump)) return false;
    what = dump_path_ + ".png";
    return !final_png_ || write_png(what, render_screen(f));
  }

 private:
  std::string dump_path_;
  bool with_attrs_;
  bool final_png_;
};

class HeadlessDisplay final : public Display {
 public:
  HeadlessDisplay(const HeadlessSettings& settings, ScreenOutput* output)
      : output_(output ? output : &files_), files_(settings) {
    std::string script = settings.keys;
    const std::string& file = settings.keys_file;
    if (!file.empty()) {
      switch (read_key_file(file, script)) {
        case KeyFile::read:
          break;
        case KeyFile::unreadable:
          fail("no se puede leer MAGIRO_KEYS_FILE: " + file + ": " + std::strerror(errno));
        case KeyFile::too_long:
          fail("MAGIRO_KEYS_FILE pasa de 16 MiB, más de lo que ningún guion necesita: " + file);
      }
    }
    std::string error;
    if (!parse_key_script(script, items_, error)) fail(error);
    idle_limit_us_ = settings.idle_limit_ms * 1000;
    if (!settings.resume.empty()) go_on_from_parent(settings.resume);
  }

  const char* name() const override { return "headless"; }
  void present(const Frame&) override {}
  bool cheap_poll() const override { return true; }

  // A run that goes on from its parent's takes the parent's keys and time
  // before the program starts.
  void attach(KeySink& keys) override {
    if (!from_parent_) return;
    take_state(keys, *from_parent_);
    from_parent_.reset();
  }

  void pump(const Frame& f, KeySink& keys, bool block) override {
    now_us_ = keys.now_us();
    if (!reach_head(f, keys, block)) return;
    const uint64_t now = now_us_;
    if (next_ < items_.size()) {
      const ScriptItem& it = items_[next_];
      if (block) {
        if (now < due_us_) {
          keys.pass_time(due_us_ - now);
          now_us_ = keys.now_us();
        }
        deliver(keys, it);
      } else if (now >= due_us_ + (timed_ ? 0 : kUntimedGraceUs)) {
        deliver(keys, it);
      }
      return;
    }
    if (block && !keys.has_key()) end_run();
    // A command's running time passes on the clock, for a program that
    // times it, but it is no idling of the program's: the count starts
    // again when the command ends.
    if (!exhausted_ || keys.command_running()) {
      exhausted_ = true;
      exhausted_at_us_ = now;
    } else if (now - exhausted_at_us_ > idle_limit_us_) {
      end_run();
    }
  }

  void shutdown(const Frame& f, KeySink& keys) override {
    // The marks the script reached by the program's end are taken with its
    // last screen; the others could never be, unless a parent goes on
    // with the script.
    now_us_ = keys.now_us();
    reach_head(f, keys, false, true);
    for (size_t i = report_fd_ >= 0 ? items_.size() : next_; i < items_.size(); ++i)
      if (items_[i].kind == ScriptItem::Dump || items_[i].kind == ScriptItem::Shot) {
        report(std::string("el programa terminó antes de llegar a la marca {") +
               (items_[i].kind == ScriptItem::Dump ? "dump" : "shot") + "} del guion");
        failed_status_ = 2;
        break;
      }
    if (report_fd_ >= 0) {
      // Where this run stopped, and the keys it left, for the parent that
      // goes on from here.
      (void)write_all(report_fd_, state_line(keys.take_keys(), now_us_, script_ended_));
      ::close(report_fd_);
      report_fd_ = -1;
    }
    std::string what;
    if (!output_->last_screen(f, what)) cannot_write(what);
  }

  // A run whose dump failed ends with status 2 instead of the program's.
  int failed_status() const override { return failed_status_; }

  // A program of the set runs as a child: it goes on with the rest of the
  // script, the clock where it stands and the keys already typed, and says
  // back where it stopped.
  void lend_to_child(KeySink& keys, std::vector<std::string>& env, int report_fd) override {
    lent_keys_ = keys.take_keys();
    env.push_back(std::string(kHeadlessResumeVariable) + "=" + std::to_string(report_fd) + " " +
                  state_line(lent_keys_, keys.now_us(), false));
  }

  void child_ended(KeySink& keys, int status, const std::string& said) override {
    State st;
    if (!parse_state(said, st)) {
      if (status < 0) {  // it never ran: the keys are still ours
        for (uint8_t k : lent_keys_) keys.push_key(k);
        return;
      }
      // It ended before it could say where the script stands (a fatal
      // signal, a failure of its own): the visit cannot go on.
      report("el programa hijo terminó (estado " + std::to_string(status) +
             ") sin decir dónde se quedó el guion");
      std::fflush(nullptr);
      std::_Exit(status > 0 && status < 256 ? status : 2);
    }
    if (st.ended) {
      // The child was waiting when the script was used up: the run ends
      // there, with the child's last screen as the run's.
      std::fflush(nullptr);
      std::_Exit(kScriptEndedStatus);
    }
    take_state(keys, st);
  }

 private:
  struct State {
    size_t next = 0;
    uint64_t due_us = 0;
    bool timed = false;
    int marks = 0;
    uint64_t now_us = 0;
    bool ended = false;
    std::vector<uint8_t> keys;
  };

  // "next due_us timed marks now_us ended keys", the keys as codes joined by
  // '.' ('-' for none).
  std::string state_line(const std::vector<uint8_t>& codes, uint64_t now_us, bool ended) const {
    std::string keys;
    for (uint8_t c : codes) keys += (keys.empty() ? "" : ".") + std::to_string(c);
    return std::to_string(next_) + " " + std::to_string(due_us_) + " " + (timed_ ? "1" : "0") + " " +
           std::to_string(marks_) + " " + std::to_string(now_us) + " " + (ended ? "1" : "0") + " " +
           (keys.empty() ? "-" : keys);
  }

  static bool parse_number(const char*& p, uint64_t& v) {
    while (*p == ' ') ++p;
    if (*p < '0' || *p > '9') return false;
    v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
      if (v > (UINT64_MAX - 9) / 10) return false;
      v = v * 10 + static_cast<uint64_t>(*p - '0');
    }
    return true;
  }

  bool parse_state(const std::string& line, State& st) const {
    const char* p = line.c_str();
    uint64_t next, due, timed, marks, now, ended;
    if (!parse_number(p, next) || !parse_number(p, due) || !parse_number(p, timed) ||
        !parse_number(p, marks) || !parse_number(p, now) || !parse_number(p, ended))
      return false;
    if (next > items_.size() || timed > 1 || marks > 1000000000 || ended > 1) return false;
    st.next = next;
    st.due_us = due;
    st.timed = timed == 1;
    st.marks = static_cast<int>(marks);
    st.now_us = now;
    st.ended = ended == 1;
    while (*p == ' ') ++p;
    if (*p == '-') return p[1] == '\0';
    for (;;) {
      uint64_t k;
      if (!parse_number(p, k) || k > 255) return false;
      st.keys.push_back(static_cast<uint8_t>(k));
      if (*p == '\0') return true;
      if (*p++ != '.') return false;
    }
  }

  void take_state(KeySink& keys, const State& st) {
    next_ = st.next;
    due_us_ = st.due_us;
    timed_ = st.timed;
    marks_ = st.marks;
    const uint64_t now = keys.now_us();
    if (st.now_us > now) keys.pass_time(st.now_us - now);
    for (uint8_t k : st.keys) keys.push_key(k);
  }

  // MAGIRO_HEADLESS_RESUME: "fd" then the parent's state line.
  void go_on_from_parent(const std::string& resume) {
    const char* p = resume.c_str();
    uint64_t fd;
    State st;
    if (!parse_number(p, fd) || fd > 1000000 || !parse_state(p, st) || st.ended)
      fail(std::string(kHeadlessResumeVariable) + " no vale: " + resume);
    report_fd_ = static_cast<int>(fd);
    // The report is the parent's, not that of what this program runs.
    if (::fcntl(report_fd_, F_SETFD, FD_CLOEXEC) != 0) report_fd_ = -1;
    from_parent_ = st;  // taken when the display is attached
  }

  [[noreturn]] static void fail(const std::string& why) {
    report(why);
    std::_Exit(2);
  }

  // A dump that was asked for and not written fails the run.
  void cannot_write(const std::string& what) {
    report("no se puede escribir " + what + ": " + std::strerror(errno));
    failed_status_ = 2;
  }

  // A mark not kept during the run: the run ends at once.
  void write_mark(const Frame& f, bool picture) {
    std::string what;
    if (output_->mark(++marks_, picture, f, what)) return;
    cannot_write(what);
    std::exit(2);
  }

  // Carries out what takes effect as soon as the script reaches it: pauses,
  // dumps, type-ahead keys, Ctrl-C. A mark or a Ctrl-C after a pause waits
  // for the pause to pass (a blocking read lets it pass at once). False
  // while it waits. At the program's end only what is already due is done.
  // `now_us_` is the program's clock, as the caller read it.
  bool reach_head(const Frame& f, KeySink& keys, bool block, bool at_end = false) {
    while (next_ < items_.size()) {
      const ScriptItem& it = items_[next_];
      const bool marks_time =
          it.kind == ScriptItem::Dump || it.kind == ScriptItem::Shot || it.kind == ScriptItem::Interrupt;
      if (marks_time && now_us_ < due_us_) {
        if (!block) return false;
        keys.pass_time(due_us_ - now_us_);
        now_us_ = keys.now_us();
      }
      switch (it.kind) {
        case ScriptItem::Wait:
          due_us_ = std::max(due_us_, now_us_) + static_cast<uint64_t>(it.ms) * 1000;
          timed_ = true;
          break;
        case ScriptItem::Dump:
          write_mark(f, false);
          break;
        case ScriptItem::Shot:
          write_mark(f, true);
          break;
        case ScriptItem::Interrupt:
          if (at_end) return false;
          if (keys.interrupt_command()) break;  // the command that runs, not the program
          ++next_;
          keys.end_by_interrupt();  // does not return
          return false;
        case ScriptItem::Key:
          if (!it.ahead) return true;
          if (at_end) break;
          keys.push_key(it.key);
          due_us_ = now_us_;
          timed_ = false;
          break;
      }
      ++next_;
    }
    return true;
  }

  void deliver(KeySink& keys, const ScriptItem& it) {
    keys.push_key(it.key);
    ++next_;
    due_us_ = now_us_;
    timed_ = false;
  }

  [[noreturn]] void end_run() {
    script_ended_ = true;
    std::exit(kScriptEndedStatus);
  }

  std::vector<ScriptItem> items_;
  size_t next_ = 0;
  uint64_t due_us_ = 0;
  uint64_t now_us_ = 0;  // the program's clock at the latest look
  bool timed_ = false;
  bool exhausted_ = false;
  uint64_t exhausted_at_us_ = 0;
  uint64_t idle_limit_us_ = 0;
  ScreenOutput* output_;  // files_ unless the display was given another
  FileOutput files_;
  int marks_ = 0;
  int failed_status_ = 0;  // the run's status when the display failed, else 0
  int report_fd_ = -1;     // where a child's run says where it stopped
  bool script_ended_ = false;
  std::vector<uint8_t> lent_keys_;    // the keys handed to a child
  std::optional<State> from_parent_;  // the parent's state, until attached
};

}  // namespace

std::unique_ptr<Display> make_headless_display(const HeadlessSettings& settings, ScreenOutput* output) {
  return std::make_unique<HeadlessDisplay>(settings, output);
}

}  // namespace platform
