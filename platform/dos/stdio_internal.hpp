// What the printf and scanf engines and the stdio readers share.
#pragma once

#include <cstddef>
#include <cstdio>

namespace dos {

/// Console input reports end of file once: the next read waits for new keys.
void resume_after_eof(FILE* f);

namespace fmt {
/// Ends the run: the argument at `index` does not serve its conversion.
[[noreturn]] void argument_fault(const char* who, const char* format, size_t index, const char* what);
}  // namespace fmt

}  // namespace dos
