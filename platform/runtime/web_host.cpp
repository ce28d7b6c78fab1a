// What a web page adds to a run: nothing but the headless display. A page
// has no terminal, no desktop window, no recordings and no signals.
#include "host.hpp"

namespace platform {

DisplayChoice choose_display(const Settings& s) { return {make_headless_display(s.headless), true}; }

std::unique_ptr<Recorder> open_recorder(const std::string&, std::string& error) {
  error = "(esta edición no graba)";
  return nullptr;
}

void install_fatal_handlers() {}

void restore_on_fatal_signal(Display*) {}

}  // namespace platform
