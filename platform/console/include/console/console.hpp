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

/// Result of one edited line of standard input.
enum class LineEnd { Enter, EndOfFile };
/// Reads one line with echo and Backspace editing into `out` (Enter adds
/// '\n'); Ctrl-Z ends it as end of file. At most `max_chars` characters.
LineEnd edit_line(std::string& out, size_t max_chars = 255);

/// Routes stdin, stdout, stderr and the C++ standard streams to the console.
void route_standard_streams();
/// Drops what is left of earlier input lines (stdio's buffer and ours).
void discard_input_lines();
/// True for the console device name ("con", any case, optionally "con:").
bool is_console_name(const char* name);
/// A new stdio stream on the console, with its own end of file.
FILE* open_console_stream(const char* mode);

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
