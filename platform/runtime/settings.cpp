/*
 * Builds one Settings value from environment variables, asking for each through the lookup
 * function it is given. Small helpers turn a variable into text, a yes or no, or a bounded number,
 * while the window and graphics values go to their own parsers. A malformed number ends the
 * process on the spot, so the caller needs no error path for it.
 */
#include "runtime/settings.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

using window::EnvLookup;

// _Exit runs no atexit handlers and no static destructors.
[[noreturn]] void refuse(const char* name, const char* value, const char* why) {
  std::fprintf(stderr, "%s=%s: %s\n", name, value, why);
  std::_Exit(2);
}

std::string text(EnvLookup lookup, const char* name, const char* fallback = "") {
  const char* v = lookup(name);
  return v ? v : fallback;
}

// Unset, empty and "0" are false; anything else is true, even "00" or "no".
bool flag(EnvLookup lookup, const char* name) {
  const char* v = lookup(name);
  return v && *v && std::string(v) != "0";
}

// A whole decimal number within [low, high], or the fallback when unset.
long long number(EnvLookup lookup, const char* name, long long fallback, long long low, long long high) {
  const char* v = lookup(name);
  if (!v) return fallback;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would refuse
  // a good value.
  errno = 0;
  const long long n = std::strtoll(v, &end, 10);
  // An empty value stops at end == v, and "12x" at the leftover x.
  if (end == v || *end != '\0' || errno == ERANGE || n < low || n > high)
    refuse(name, v, "se espera un número entero dentro de su rango");
  return n;
}

}  // namespace

Settings read_settings(EnvLookup lookup) {
  Settings s;
  s.display = text(lookup, "MAGIRO_DISPLAY");
  s.desktop = lookup("DISPLAY") || lookup("WAYLAND_DISPLAY");
  s.video_driver_asked = lookup("SDL_VIDEODRIVER") != nullptr;

  HeadlessSettings& h = s.headless;
  h.keys = text(lookup, "MAGIRO_KEYS");
  h.keys_file = text(lookup, "MAGIRO_KEYS_FILE");
  h.resume = text(lookup, kHeadlessResumeVariable);
  h.dump_path = text(lookup, "MAGIRO_DUMP");
  h.dump_attrs = flag(lookup, "MAGIRO_DUMP_ATTRS");
  h.final_png = flag(lookup, "MAGIRO_PNG");
  // Up to a year of virtual time, and a clock that stays within the DOS
  // 32-bit time for a year of running.
  h.idle_limit_ms = static_cast<uint64_t>(number(lookup, "MAGIRO_IDLE_LIMIT", 30000, 0, 31536000000LL));
  h.clock_start = number(lookup, "MAGIRO_CLOCK_START", 946684800, 0, 0x7FFFFFFFLL - 31536000LL);

  TerminalSettings& t = s.terminal;
  // Kept apart from the text, where unset and empty look the same.
  t.term_set = lookup("TERM") != nullptr;
  t.term = text(lookup, "TERM");
  t.colorterm = text(lookup, "COLORTERM");
  t.colors = text(lookup, "MAGIRO_TERMINAL_COLORS");
  t.blocks = text(lookup, "MAGIRO_TERMINAL_BLOCKS");
  t.esc_ms = text(lookup, "MAGIRO_TERMINAL_ESC_MS");
  t.graphics = text(lookup, "MAGIRO_TERMINAL_GRAPHICS");
  t.reply_ms = text(lookup, "MAGIRO_TERMINAL_REPLY_MS");
  t.tmux = lookup("TMUX") != nullptr;

  s.window = window::read_window_settings(lookup);
  s.graphics = gfx::parse_hardware(text(lookup, "MAGIRO_GRAPHICS"));
  // -1 lies outside the accepted range, so it can only mean unset, which leaves the limit at
  // SIZE_MAX; 0 is a real limit.
  const long long memory = number(lookup, "MAGIRO_MEMORY", -1, 0, 1LL << 40);
  if (memory >= 0) s.memory_limit = static_cast<size_t>(memory);
  s.record = text(lookup, "MAGIRO_RECORD");
  return s;
}

}  // namespace platform
