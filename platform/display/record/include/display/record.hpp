// Recordings of a run (MAGIRO_RECORD=FILE, docs/recording.md): the text
// screen as an asciicast, graphics as an animated GIF, whatever the display.
#pragma once

#include <memory>
#include <string>

#include "core/recorder.hpp"

namespace platform {

/// A recorder writing beside `file`; null, with `error` saying why, when the
/// first file cannot be created.
std::unique_ptr<Recorder> make_recorder(const std::string& file, std::string& error);

}  // namespace platform
