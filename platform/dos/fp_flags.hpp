// The floating-point exception flags behind _status87 and the SIGFPE check:
// the host's own, where its arithmetic raises them (fp_flags_host.cpp), and
// those that the platform's software arithmetic raises (the 80-bit format of
// Float80, on a host without it). The 8087 status word has both.
#pragma once

namespace dos {

/// The host's raised flags as status-word bits (SW_INVALID ...); 0 where it
/// has none.
unsigned host_fp_flags();
/// Clears the host's flags.
void clear_host_fp_flags();
/// Raises flags of the software arithmetic (status-word bits).
void raise_soft_fp_flags(unsigned sw);

}  // namespace dos
