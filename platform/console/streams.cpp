// Standard streams of the programs on the console: stdio cookies for stdin,
// stdout, stderr and "con", iostream buffers over them, and the low-level
// open/read/write calls that know the console device.
#include <fcntl.h>
#include <stdio_ext.h>
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <set>
#include <streambuf>
#include <string>
#include <type_traits>

#include "console/console.hpp"
#include "core/machine.hpp"

namespace platform {

namespace {

// One reader of the keyboard: what is left of its current line and whether an
// end of file is due. Each console stream has its own.
struct ConsoleReader {
  std::string pending;
  size_t pos = 0;
  bool eof_due = false;
  FILE* stream = nullptr;  // the "con" stream it reads for, if any

  // Returns 0 exactly once for each Ctrl-Z; the next call reads new keys.
  ssize_t read(char* buf, size_t size) {
    if (pos == pending.size()) {
      if (eof_due) {
        eof_due = false;
        return 0;
      }
      pos = 0;
      if (edit_line(pending) == LineEnd::EndOfFile) {
        if (pending.empty()) return 0;
        eof_due = true;
      }
    }
    size_t n = std::min(size, pending.size() - pos);
    std::memcpy(buf, pending.data() + pos, n);
    pos += n;
    return static_cast<ssize_t>(n);
  }
  void discard() {
    pending.clear();
    pos = 0;
    eof_due = false;
  }
};

ssize_t cookie_read(void* cookie, char* buf, size_t size) {
  return static_cast<ConsoleReader*>(cookie)->read(buf, size);
}

ssize_t cookie_write(void*, const char* buf, size_t size) {
  console_write(buf, size);
  return static_cast<ssize_t>(size);
}

// fflush(stdin) discards through a seek that succeeds.
int cookie_seek(void*, off64_t* pos, int whence) {
  if (whence != SEEK_CUR) return -1;
  *pos = 0;
  return 0;
}

// The streams on "con" that the program has open. C's exit closes every
// open stream; the host's flushes them only, and a reader would be left
// behind, so these are closed at exit (close_console_streams).
std::set<ConsoleReader*>& open_console_readers() {
  static auto* readers = new std::set<ConsoleReader*>();
  return *readers;
}

int cookie_close(void* cookie) {
  auto* reader = static_cast<ConsoleReader*>(cookie);
  open_console_readers().erase(reader);
  delete reader;
  return 0;
}

void close_console_streams() {
  const std::set<ConsoleReader*> open = open_console_readers();
  for (ConsoleReader* reader : open) std::fclose(reader->stream);
}

// Closes a "con" stream unless the exit has closed it already.
void close_console_stream(FILE* f) {
  for (ConsoleReader* reader : open_console_readers())
    if (reader->stream == f) {
      std::fclose(f);
      return;
    }
}

int cookie_close_output(void*) { return 0; }

// iostreams over a stdio stream, so C and C++ share one input buffer. After an
// end of file the next read after clear() goes to the keyboard again.
class StdioBuf : public std::streambuf {
 public:
  explicit StdioBuf(FILE* f) : f_(f) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    return std::fputc(c, f_) == EOF ? traits_type::eof() : c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    return static_cast<std::streamsize>(std::fwrite(s, 1, static_cast<size_t>(n), f_));
  }
  int_type underflow() override {
    int c = next();
    if (c == EOF) return traits_type::eof();
    std::ungetc(c, f_);
    return c;
  }
  int_type uflow() override {
    int c = next();
    return c == EOF ? traits_type::eof() : c;
  }
  int_type pbackfail(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::eof();
    return std::ungetc(c, f_) == EOF ? traits_type::eof() : c;
  }
  int sync() override { return std::fflush(f_); }

 private:
  int next() {
    if (std::feof(f_)) std::clearerr(f_);
    return std::getc(f_);
  }
  FILE* f_;
};

// A StdioBuf that owns its stream.
class OwningStdioBuf : public StdioBuf {
 public:
  explicit OwningStdioBuf(FILE* f) : StdioBuf(f), owned_(f) {}
  ~OwningStdioBuf() override { close_console_stream(owned_); }

 private:
  FILE* owned_;
};

ConsoleReader* g_stdin_reader = nullptr;
StdioBuf* g_in_buf = nullptr;
bool g_routed = false;
// The console's standard input, output and error streams.
FILE* g_console_in = nullptr;
FILE* g_console_out = nullptr;
FILE* g_console_err = nullptr;

// The host's standard stream becomes the console's where its C library lets
// it be replaced (glibc); where it is a constant (the web edition's),
// console_file finds the console's in its place.
template <class Standard>
void replace_standard(Standard& standard, FILE* console) {
  if constexpr (!std::is_const_v<Standard>) standard = console;
}

FILE* make_output_stream() {
  cookie_io_functions_t io{nullptr, cookie_write, nullptr, cookie_close_output};
  FILE* f = fopencookie(nullptr, "w", io);
  setvbuf(f, nullptr, _IONBF, 0);
  return f;
}

FILE* make_input_stream(ConsoleReader* reader) {
  cookie_io_functions_t io{cookie_read, cookie_write, cookie_seek, cookie_close};
  return fopencookie(reader, "r+", io);
}

// Low-level console descriptors: a real descriptor number is held open on
// /dev/null so numbers stay unique, and mapped to its own reader.
std::map<int, ConsoleReader>& console_fds() {
  static auto* fds = new std::map<int, ConsoleReader>();
  return *fds;
}

}  // namespace

void route_standard_streams() {
  if (g_routed) return;
  g_routed = true;
  // Registered after the display's own handler, so it runs first.
  std::atexit(close_console_streams);
  g_stdin_reader = new ConsoleReader();
  g_console_in = make_input_stream(g_stdin_reader);
  g_console_out = make_output_stream();
  g_console_err = make_output_stream();
  replace_standard(stdin, g_console_in);
  replace_standard(stdout, g_console_out);
  replace_standard(stderr, g_console_err);
  // Never destroyed: the iostreams may be used by static destructors and exit().
  static auto* out_buf = new StdioBuf(g_console_out);
  static auto* err_buf = new StdioBuf(g_console_err);
  g_in_buf = new StdioBuf(g_console_in);
  std::cout.rdbuf(out_buf);
  std::cerr.rdbuf(err_buf);
  std::clog.rdbuf(err_buf);
  std::cin.rdbuf(g_in_buf);
}

int open_console_descriptor() {
  int fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (fd >= 0) console_fds()[fd];
  return fd;
}

bool is_console_descriptor(int fd) { return console_fds().count(fd) != 0; }

long read_console_descriptor(int fd, char* buf, size_t n) {
  auto& fds = console_fds();
  auto it = fds.find(fd);
  return it == fds.end() ? -1 : static_cast<long>(it->second.read(buf, n));
}

void forget_console_descriptor(int fd) { console_fds().erase(fd); }

std::streambuf* console_input_streambuf() { return g_in_buf; }

std::unique_ptr<std::streambuf> make_console_streambuf(bool for_reading) {
  return std::make_unique<OwningStdioBuf>(open_console_stream(for_reading ? "r" : "w"));
}

FILE* console_file(FILE* f) {
  if (!g_routed) return f;
  if (f == stdin) return g_console_in;
  if (f == stdout) return g_console_out;
  if (f == stderr) return g_console_err;
  return f;
}

void discard_input_lines() {
  __fpurge(g_console_in);
  if (g_stdin_reader) g_stdin_reader->discard();
}

bool is_console_name(const char* name) {
  if (!name) return false;
  return strcasecmp(name, "con") == 0 || strcasecmp(name, "con:") == 0;
}

FILE* open_console_stream(const char* mode) {
  auto* reader = new ConsoleReader();
  const bool input = std::strchr(mode, 'r') || std::strchr(mode, '+');
  cookie_io_functions_t io{input ? cookie_read : nullptr, cookie_write, cookie_seek, cookie_close};
  FILE* f = fopencookie(reader, input ? "r+" : "w", io);
  if (!f) {
    delete reader;
    return nullptr;
  }
  if (!input) setvbuf(f, nullptr, _IONBF, 0);
  reader->stream = f;
  open_console_readers().insert(reader);
  return f;
}

}  // namespace platform
