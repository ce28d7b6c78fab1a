// Questions about files by their names (code page 437, as the programs hold
// them), answered by the host's file system.
#pragma once

namespace dos {

/// True when both names reach one existing file of the host, however they
/// are spelt ("a.txt", "./a.txt", a link to it). The console ("con") is a
/// device, never the same file as anything.
bool same_file(const char* a, const char* b);

}  // namespace dos
