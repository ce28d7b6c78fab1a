// The system date: the program's clock read as a local calendar date, so a
// headless run sees the day its virtual clock starts on.
#include "dos/date.hpp"

#include <ctime>

#include "core/machine.hpp"

namespace dos {

void getdate(date* d) {
  const time_t now = static_cast<time_t>(platform::machine().clock.wall_seconds());
  std::tm local{};
  localtime_r(&now, &local);
  d->da_year = static_cast<int16_t>(local.tm_year + 1900);
  d->da_mon = static_cast<int8_t>(local.tm_mon + 1);
  d->da_day = static_cast<int8_t>(local.tm_mday);
}

}  // namespace dos
