// How a lesson module tells its runner which programs it brings: one
// registration per module, beside the programs. The runner checks at its
// start that the registrations fill its table exactly.
#pragma once

#include <cstdint>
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
/// The registrations of `runner` must fill its table exactly: one program
/// for each of the `counts[l - 1]` slots of every lesson l of `lessons`, none
/// outside them and none twice. The first fault is described in the result
/// (empty when all is well).
const char* check_registrations(Runner runner, int16_t lessons, const int16_t* counts);

}  // namespace magiro
