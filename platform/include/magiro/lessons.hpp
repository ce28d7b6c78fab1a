// How a lesson module tells its runner which programs it brings: one
// registration per module, beside the programs. A program of the runner's
// table that no module brings says on the screen that it is not built yet.
#pragma once

#include <initializer_list>

namespace magiro {

enum class Runner { democ, democpp };

/// A lesson program's entry point.
using Entry = void (*)();

/// Registers programs first, first + 1, ... of `lesson` with `runner`.
/// Define one as a constant of the module; it takes effect before main.
class LessonPrograms {
 public:
  LessonPrograms(Runner runner, int lesson, std::initializer_list<Entry> entries)
      : LessonPrograms(runner, lesson, 1, entries) {}
  LessonPrograms(Runner runner, int lesson, int first, std::initializer_list<Entry> entries);
};

/// The program registered for (lesson, program), or null.
Entry find_program(Runner runner, int lesson, int program);
/// Every registration of `runner` must name one of the `lessons` lessons and
/// one of a row's ten slots, and no program may be registered twice; the
/// first fault is described in the result (empty when all is well).
const char* check_registrations(Runner runner, int lessons);

}  // namespace magiro
