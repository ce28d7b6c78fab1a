// The titles of the lesson programs: for each runner, each lesson's subject
// and a one-line title for each of its programs. One table for every
// catalogue of the programs (the catalogue program, the manual pages, the
// web page); the runners' launch tables decide what runs, and a test holds
// the two together (one title for every counted program, none past it).
#pragma once

#include <cstdint>
#include <span>

namespace magiro {

/// One lesson: its number, its subject and its programs' titles, in order.
struct LeccionTitulada {
  int16_t numero;
  const char* tema;
  std::span<const char* const> titulos;
};

/// One runner's lessons: the language's name ("C", "C++"), the runner's
/// program name ("DEMOC", "DEMOCPP") and its lessons 1, 2, ...
struct CursoTitulado {
  const char* lenguaje;
  const char* programa;
  std::span<const LeccionTitulada> lecciones;
};

/// The two courses, C first. The text is UTF-8 in the `magiro_titulos`
/// library and code page 437 in `magiro_titulos_cp437`, for the screen.
std::span<const CursoTitulado> cursos_titulados();

}  // namespace magiro
