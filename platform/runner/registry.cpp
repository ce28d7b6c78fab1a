// The programs that the lesson modules register, by runner, lesson and number.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "magiro/lessons.hpp"

namespace magiro {

namespace {

using Key = std::tuple<Runner, int, int>;

struct Registry {
  std::map<Key, Entry> programs;
  std::string fault;   // the first duplicate registration, if any
  std::string answer;  // the last check's fault
};

// Built on first use: the registrations run during static initialisation,
// in an order that no file controls.
Registry& registry() {
  static auto* r = new Registry();
  return *r;
}

const char* runner_name(Runner r) { return r == Runner::democ ? "DEMOC" : "DEMOCPP"; }

}  // namespace

LessonPrograms::LessonPrograms(Runner runner, int lesson, int first, std::initializer_list<Entry> entries) {
  Registry& r = registry();
  int number = first;
  for (Entry e : entries) {
    auto [it, added] = r.programs.try_emplace(Key{runner, lesson, number}, e);
    if (!added && r.fault.empty())
      r.fault = std::string(runner_name(runner)) + ": el programa " + std::to_string(number) +
                " de la lección " + std::to_string(lesson) + " se registra dos veces";
    ++number;
  }
}

Entry find_program(Runner runner, int lesson, int program) {
  const auto& p = registry().programs;
  auto it = p.find(Key{runner, lesson, program});
  return it == p.end() ? nullptr : it->second;
}

const char* check_registrations(Runner runner, int16_t lessons, const int16_t* counts) {
  Registry& r = registry();
  if (!r.fault.empty()) return r.fault.c_str();
  auto fault = [&](int lesson, int number, const char* what) {
    r.answer = std::string(runner_name(runner)) + ": el programa " + std::to_string(number) +
               " de la lección " + std::to_string(lesson) + what;
    return r.answer.c_str();
  };
  // Nothing outside the table: every registration names a counted slot.
  for (const auto& [key, entry] : r.programs) {
    const auto [who, lesson, number] = key;
    if (who != runner) continue;
    if (lesson < 1 || lesson > lessons || number < 1 || number > counts[lesson - 1])
      return fault(lesson, number, " no está en la tabla");
  }
  // And every counted slot has its program, so the runner never meets a gap.
  for (int lesson = 1; lesson <= lessons; ++lesson)
    for (int number = 1; number <= counts[lesson - 1]; ++number)
      if (!r.programs.contains(Key{runner, lesson, number})) return fault(lesson, number, " no se registra");
  return "";
}

}  // namespace magiro
