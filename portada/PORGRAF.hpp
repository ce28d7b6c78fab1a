// PORTADA's drawing: one random spiral with the course title, drawn with
// the platform's random numbers (seeded by its randomize, which keeps the
// 16 bits of time(NULL) that the old generator's seed had).
#pragma once

namespace magiro::portada {

/// One spiral around the centre of the screen, then the title, credit and invitation.
void dibujar_espiral();

}  // namespace magiro::portada
