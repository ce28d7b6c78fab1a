// The headless display: the reference front end of tests and automation
// (docs/headless.md).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/display.hpp"

namespace platform {

/// Its settings, as the program's assembly point reads them.
struct HeadlessSettings {
  std::string keys;         // the key script
  std::string keys_file;    // a file whose text is appended to the script
  std::string dump_path;    // the last screen's text (empty: standard output)
  bool dump_attrs = false;  // dumps also hold attributes and the cursor
  bool final_png = false;   // also write the last screen as <dump_path>.png
  uint64_t idle_limit_ms = 30000;
  int64_t clock_start = 946684800;  // the virtual clock's start, seconds since 1970
  // Set by a parent of the set that runs this program as its child
  // (MAGIRO_HEADLESS_RESUME): where its script and clock stand, and where
  // to write back where this run stops. Empty for a program started alone.
  std::string resume;
};

/// The environment variable through which a child's headless display goes on
/// from its parent's.
constexpr const char* kHeadlessResumeVariable = "MAGIRO_HEADLESS_RESUME";

/// Exit status of a headless run whose key script ran out.
constexpr int kScriptEndedStatus = 124;

/// Where a headless run's screens go: by default the files and the standard
/// output that its settings name (docs/headless.md); a front end that plays
/// key scripts where there are no such files (a web page) gives its own.
class ScreenOutput {
 public:
  /// Mark `n` of the script (from 1): `{dump}`, or `{shot}` when `picture`.
  /// False when it could not be kept, `what` then naming what could not be
  /// written (errno tells why).
  virtual bool mark(int n, bool picture, const Frame& frame, std::string& what) = 0;
  /// The last screen, at the end of the run; as mark.
  virtual bool last_screen(const Frame& frame, std::string& what) = 0;

 protected:
  ~ScreenOutput() = default;
};

/// Makes the display, whose keys are timed by the program's clock: the
/// assembly point makes that clock virtual, from `clock_start`. A key script
/// that cannot be read or understood ends the run with status 2. The
/// screens go to `output` (which outlives the display) when one is given.
std::unique_ptr<Display> make_headless_display(const HeadlessSettings& settings,
                                               ScreenOutput* output = nullptr);

}  // namespace platform
