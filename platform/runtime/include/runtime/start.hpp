// The program's assembly point: the one place that reads the settings,
// chooses and makes the display, routes the standard streams to the console
// and installs the exit and fatal-signal handling.
#pragma once

namespace platform {

/// Makes the machine ready for a program (idempotent). Until it runs, text
/// written to the standard streams goes to the host's own.
void start_program();

}  // namespace platform
