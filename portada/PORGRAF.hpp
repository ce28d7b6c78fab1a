// PORTADA's drawing: one random spiral with the course title, and the
// program's own random numbers (seeded by the platform's randomize, which
// keeps the 16 bits of time(NULL) that the old generator's seed had).
#pragma once

namespace magiro::portada {

/// 0 .. n - 1 as (long)rand() * n / 32768 in 32-bit arithmetic.
int random(int n);
/// One spiral around the centre of the screen, then the title, credit and invitation.
void dibujar_espiral();

}  // namespace magiro::portada
