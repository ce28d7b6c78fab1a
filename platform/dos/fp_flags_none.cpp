// A host whose arithmetic raises no flags (WebAssembly): only the platform's
// software arithmetic reports its exceptions.
#include "fp_flags.hpp"

namespace dos {

unsigned host_fp_flags() { return 0; }

void clear_host_fp_flags() {}

}  // namespace dos
