// The catalogue's services: the programs of the set and their shared files
// are found from the running program's own place, and a program of the set
// runs as a child in the same display, the catalogue waiting for it.
#pragma once

#include <string>
#include <vector>

namespace platform {

/// The folder that holds the running program, with its final '/' (empty
/// when the system cannot tell).
std::string program_folder();

/// The folder of the set's shared files (`<bin>/../share/magiro/`), with its
/// final '/'.
std::string shared_files_folder();

/// Runs `name` from the running program's folder with `args` after it, in
/// the same display, and waits for it to end. Returns its exit status,
/// 128 + the signal that ended it, or -1 when it could not be started
/// (errno tells why).
int run_companion(const std::string& name, const std::vector<std::string>& args);

}  // namespace platform
