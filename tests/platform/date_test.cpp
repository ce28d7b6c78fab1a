// The system date: the program's clock as a local calendar date.
#include "dos/date.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "core/machine.hpp"

namespace {

// Each test changes the process-wide TZ variable, so the fixture saves it beforehand and puts it
// back afterwards. The flag had_ tells a variable that was unset from one that was set but empty.
class Getdate : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz, had_ = true;
  }
  void TearDown() override {
    had_ ? setenv("TZ", saved_.c_str(), 1) : unsetenv("TZ");
    tzset();
  }
  static dos::date at(const char* tz, int64_t epoch) {
    setenv("TZ", tz, 1);
    // The C library rereads TZ here, before the date is taken.
    tzset();
    platform::machine().clock.make_virtual(epoch);
    dos::date d{};
    dos::getdate(&d);
    return d;
  }

 private:
  std::string saved_;
  bool had_ = false;
};

TEST_F(Getdate, IsTheLocalDateOfTheVirtualClock) {
  constexpr int64_t kY2k = 946684800;  // 2000-01-01 00:00:00 UTC
  // POSIX zones count hours west of UTC as positive, so JST-9 is nine hours ahead: 16:00 UTC on 31
  // December is already 01:00 on 1 January there.
  struct {
    const char* tz;
    int64_t epoch;
    int year, month, day;
  } cases[] = {
      {"UTC0", kY2k, 2000, 1, 1},
      {"EST5", kY2k, 1999, 12, 31},  // west of UTC it is still the old year
      {"JST-9", kY2k - 8 * 3600, 2000, 1, 1},
      {"UTC0", kY2k - 1, 1999, 12, 31},
      {"UTC0", 951782400, 2000, 2, 29},  // a leap day
      {"UTC0", 4102444799, 2099, 12, 31},
  };
  for (const auto& c : cases) {
    const dos::date d = at(c.tz, c.epoch);
    EXPECT_EQ(d.da_year, c.year) << c.tz << " " << c.epoch;
    EXPECT_EQ(d.da_mon, c.month) << c.tz << " " << c.epoch;
    EXPECT_EQ(d.da_day, c.day) << c.tz << " " << c.epoch;
  }
}

TEST_F(Getdate, FollowsTheClockAcrossMidnight) {
  // Called only to set the zone and clock; ten seconds before midnight plus twenty lands at
  // 00:00:10.
  at("UTC0", 946684800 - 10);
  platform::machine().clock.advance_us(20'000'000);
  dos::date d{};
  dos::getdate(&d);
  EXPECT_EQ(d.da_year, 2000);
  EXPECT_EQ(d.da_mon, 1);
  EXPECT_EQ(d.da_day, 1);
}

}  // namespace
