// Internal seams of the console: the two output paths, the key reader and
// the line editor behind standard input. Not seen by lesson programs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <streambuf>
#include <string>

namespace platform {

/// Standard-output path: teletype over the whole screen (or over the
/// picture in graphics mode), cell colours kept.
void console_write(const char* data, size_t n);
/// Console (conio) path: inside the window with the current attribute.
void conio_write(const char* data, size_t n);

/// Waits for and returns the next key code (0..255), without echo.
int read_key();

/// The grid a line editor echoes on: standard output's whole screen, or the
/// conio window (in graphics mode both are the picture's text grid).
enum class EchoPath { Teletype, Window };
/// Writes text on that path.
void echo_write(EchoPath path, const char* data, size_t n);
/// The cursor's column on that path's grid (from 0) and the grid's width.
void echo_column(EchoPath path, int& col, int& cols);
/// Blanks the `cells` cells before the cursor and leaves the cursor on the
/// first of them; at the start of a row it goes on at the end of the row
/// above, so a line that wrapped is rubbed out whole.
void echo_rub_out(EchoPath path, int cells);

/// The echo of one line being typed, kept in step with the text: a Tab
/// takes the blanks up to the next tab stop, a control character shows as
/// ^X in two cells, and rubbing out a character clears all of its cells.
class LineEcho {
 public:
  explicit LineEcho(EchoPath path) : path_(path) {}
  /// Echoes a character just added to the text.
  void put(uint8_t c);
  /// Rubs out the echo of the last character; false when there is none.
  bool rub_out();
  /// Rubs out the whole line.
  void rub_out_all();
  /// A key refused because the line is full: the bell, as DOS rang it.
  static void refuse();

 private:
  EchoPath path_;
  std::string cells_;  // cells taken by each echoed character
};

/// Result of one edited line of standard input.
enum class LineEnd { Enter, EndOfFile };
/// The longest line standard input takes, as DOS's line input did.
constexpr size_t kMaxLine = 255;
/// Reads one line with echo and Backspace editing into `out` (Enter adds
/// '\n'); Ctrl-Z ends it as end of file, ESC rubs the line out. At most
/// `max_chars` characters: a key past them is refused with the bell, and a
/// paste that is too long loses its excess, never becomes a second line.
LineEnd edit_line(std::string& out, size_t max_chars = kMaxLine);

/// Routes stdin, stdout, stderr and the C++ standard streams to the console.
void route_standard_streams();
/// Drops what is left of earlier input lines (stdio's buffer and ours).
void discard_input_lines();
/// True for the console device name ("con", any case, optionally "con:").
bool is_console_name(const char* name);
/// A new stdio stream on the console, with its own end of file.
FILE* open_console_stream(const char* mode);
/// The stream that stands for `f`: the console's own for the host's stdin,
/// stdout and stderr once the streams are routed, `f` itself otherwise.
FILE* console_file(FILE* f);

// Low-level console descriptors: a real descriptor number is held open on
// /dev/null so numbers stay unique, and mapped to a reader of its own.
/// A new descriptor on the console, or -1.
int open_console_descriptor();
bool is_console_descriptor(int fd);
/// Reads keyboard lines as read() would; -1 when fd is not the console's.
long read_console_descriptor(int fd, char* buf, size_t n);
/// Drops the console side of a descriptor (the caller closes the number).
void forget_console_descriptor(int fd);

/// A stream buffer on a new console stream ("con" for the C++ file
/// streams): reading edits lines at the keyboard, writing goes to the screen.
std::unique_ptr<std::streambuf> make_console_streambuf(bool for_reading);
/// The stream buffer that std::cin reads (over stdin), once routed.
std::streambuf* console_input_streambuf();

}  // namespace platform
