// Number input shared by the lesson programs that read numbers: a value that
// cannot be read, or an end of file, counts as 0, and the rest of a bad line
// is dropped so that the next read waits for new input instead of failing
// again on the same characters.
#pragma once

#include <cstdint>

namespace democ {

/// Reads a 16-bit int with "%d"; 0 when nothing readable was typed.
int16_t leer_entero();
/// Reads a 16-bit address in hexadecimal with "%p" and drops the character
/// after it (the newline); 0 when nothing readable was typed.
uint16_t leer_direccion();

}  // namespace democ
