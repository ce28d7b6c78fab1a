// atol and atoi of the 16-bit compilers: no overflow check, the value wraps.
#include "dos/stdlib.hpp"

namespace dos {

int32_t atol(const char* s) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  uint32_t v = 0;
  while (*p >= '0' && *p <= '9') v = v * 10u + static_cast<uint32_t>(*p++ - '0');
  return static_cast<int32_t>(negative ? 0u - v : v);
}

int16_t atoi(const char* s) { return static_cast<int16_t>(dos::atol(s)); }

}  // namespace dos
