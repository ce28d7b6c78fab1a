// What a web page adds to a run: the page's own display. A page has no
// terminal, no desktop window, no recordings and no signals.
#include "display/web.hpp"
#include "host.hpp"

namespace platform {

// In a page, the page's display: with the key script of a scripted run
// (the page asks for it as MAGIRO_DISPLAY=headless), which keeps virtual
// time, else with the page's keyboard and the real clock. Under node there
// is no page: the headless display, as natively.
DisplayChoice choose_display(const Settings& s) {
  if (!web_page_present()) return {make_headless_display(s.headless), true};
  const bool scripted = s.display == "headless";
  return {make_web_display(scripted ? &s.headless : nullptr), scripted};
}

std::unique_ptr<Recorder> open_recorder(const std::string&, std::string& error) {
  error = "(esta edición no graba)";
  return nullptr;
}

void install_fatal_handlers() {}

void restore_on_fatal_signal(Display*) {}

}  // namespace platform
