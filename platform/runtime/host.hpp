// What the host adds to the assembly of a run: the displays it has beside
// the headless one, recordings, and what a fatal signal does. A Linux host
// (native_host.cpp) has the terminal, the window, recordings and signals; a
// web page (web_host.cpp) has none of them.
#pragma once

#include <memory>
#include <string>

#include "core/display.hpp"
#include "core/recorder.hpp"
#include "runtime/settings.hpp"

namespace platform {

/// The display of the run, and whether it plays a key script (a run that
/// keeps virtual time).
struct DisplayChoice {
  std::unique_ptr<Display> display;
  bool scripted = false;
};

/// The display that the settings ask for, among those the host has; when
/// the one asked for cannot serve, the user is told which one is used.
DisplayChoice choose_display(const Settings& s);
/// A recorder writing beside `file`; null, with `error` saying why, when it
/// cannot be made.
std::unique_ptr<Recorder> open_recorder(const std::string& file, std::string& error);
/// Makes a fatal signal restore the host (the display set with
/// restore_on_fatal_signal) before the program dies of it.
void install_fatal_handlers();
/// The display whose host a fatal signal restores.
void restore_on_fatal_signal(Display* display);

}  // namespace platform
