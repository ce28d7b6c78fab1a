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
    DisplayChoice choice = choose_display(s);
    // A key script's run keeps virtual time, so that it goes the same way
    // every time, however busy the machine is: time passes by the script's
    // pauses, the program's delays and its polling.
    if (choice.scripted) m.clock.make_virtual(s.headless.clock_start);
    m.set_display(std::move(choice.display));
    restore_on_fatal_signal(m.display());
    memory_limit = s.memory_limit;
  }
  std::atexit([] {
    Machine& m = machine();
    m.shutdown();
    // A display that could not do its part (a dump not written) fails the run.
    if (const int status = m.failed_status()) {
      std::fflush(nullptr);
      std::_Exit(status);
    }
  });
  route_standard_streams();
  dos::cin.rdbuf(console_input_streambuf());
  // Only once the settings (the key script among them) are freed: what the
  // platform frees after this would be room for the program beyond its limit.
  dos::set_memory_limit(memory_limit);
}

}  // namespace platform
