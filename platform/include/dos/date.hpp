// The system date, as DOS's get-date service gives it.
#pragma once

#include <cstdint>

namespace dos {

/// A calendar date in the fields of the DOS service.
struct date {
  int16_t da_year;  ///< four digits
  int8_t da_day;    ///< 1..31
  int8_t da_mon;    ///< 1..12
};

/// Today's local date by the program's clock (the virtual clock under the
/// headless display), in the host's time zone (TZ).
void getdate(date* d);

}  // namespace dos
