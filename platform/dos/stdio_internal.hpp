// What the printf and scanf engines and the stdio readers share.
#pragma once

#include <cstddef>
#include <cstdio>

namespace dos {

/// Standard input reports an end of file (Ctrl-Z) once: a read at a later
/// prompt waits for new keys, as the lessons' prompts expect. Any other
/// stream, one opened on "con" included, keeps its end until it is cleared,
/// repositioned or closed, as the C streams do.
void resume_after_eof(FILE* f);

namespace fmt {
/// Ends the run: the argument at `index` does not serve its conversion.
[[noreturn]] void argument_fault(const char* who, const char* format, size_t index, const char* what);
}  // namespace fmt

}  // namespace dos
