#include "runtime/start.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "console/console.hpp"
#include "core/display.hpp"
#include "core/machine.hpp"
#include "dos/dos.hpp"
#include "dos/iostream.hpp"
#include "host.hpp"
#include "runtime/settings.hpp"

namespace platform {

void start_program() {
  Machine& m = machine();
  if (m.display()) return;
  size_t memory_limit;
  {
    const Settings s = read_settings([](const char* name) -> const char* { return std::getenv(name); });
    gfx::install_hardware(s.graphics);
    if (!s.record.empty()) {
      std::string error;
      std::unique_ptr<Recorder> recorder = open_recorder(s.record, error);
      if (!recorder) {
        std::fprintf(stderr, "MAGIRO_RECORD=%s: no se puede escribir %s\n", s.record.c_str(), error.c_str());
        std::_Exit(2);
      }
      m.recorder = recorder.release();  // never destroyed: it is finished at exit
    }
    install_fatal_handlers();
    m.set_display(choose_display(s));
    restore_on_fatal_signal(m.display());
    memory_limit = s.memory_limit;
  }
  std::atexit([] { machine().shutdown(); });
  route_standard_streams();
  dos::cin.rdbuf(console_input_streambuf());
  // Only once the settings (the key script among them) are freed: what the
  // platform frees after this would be room for the program beyond its limit.
  dos::set_memory_limit(memory_limit);
}

}  // namespace platform
