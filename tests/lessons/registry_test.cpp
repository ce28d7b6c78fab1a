// The programs that the lesson modules register with their runners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "magiro/lessons.hpp"

namespace {

using magiro::Runner;

// The runners' program counts, lesson by lesson, as the course has them.
constexpr int16_t kDemoc[12] = {2, 2, 10, 6, 7, 10, 3, 3, 7, 6, 3, 3};
constexpr int16_t kDemocpp[8] = {1, 1, 2, 4, 7, 1, 1, 4};

void nada() {}

TEST(Registry, EveryModuleFillsItsRunnersTableExactly) {
  EXPECT_STREQ(magiro::check_registrations(Runner::democ, 12, kDemoc), "");
  EXPECT_STREQ(magiro::check_registrations(Runner::democpp, 8, kDemocpp), "");
  EXPECT_NE(magiro::find_program(Runner::democ, 3, 10), nullptr);
  EXPECT_NE(magiro::find_program(Runner::democpp, 3, 2), nullptr);
  EXPECT_EQ(magiro::find_program(Runner::democ, 3, 11), nullptr);
}

// In a child process each, so that the faults stay out of the registry.
TEST(RegistryDeathTest, ATwiceRegisteredMisplacedOrMissingProgramIsAFault) {
  auto fault_of = [](Runner r, int lesson, int first) {
    magiro::LessonPrograms extra(r, lesson, first, {nada});
    std::string fault = r == Runner::democ ? magiro::check_registrations(r, 12, kDemoc)
                                           : magiro::check_registrations(r, 8, kDemocpp);
    std::fputs(fault.c_str(), stderr);
    std::exit(fault.empty() ? 0 : 1);
  };
  EXPECT_EXIT(fault_of(Runner::democ, 3, 1), testing::ExitedWithCode(1), "lección 3 se registra dos veces");
  EXPECT_EXIT(fault_of(Runner::democ, 13, 1), testing::ExitedWithCode(1), "lección 13 no está en la tabla");
  // Past the lesson's count, though inside a row's ten slots.
  EXPECT_EXIT(fault_of(Runner::democ, 8, 4), testing::ExitedWithCode(1),
              "programa 4 de la lección 8 no está");
  EXPECT_EXIT(fault_of(Runner::democpp, 1, 2), testing::ExitedWithCode(1),
              "programa 2 de la lección 1 no está");
}

TEST(Registry, ACountedSlotThatNoModuleFillsIsAFault) {
  int16_t counts[12];
  std::copy(std::begin(kDemoc), std::end(kDemoc), counts);
  ++counts[7];
  EXPECT_STREQ(magiro::check_registrations(Runner::democ, 12, counts),
               "DEMOC: el programa 4 de la lección 8 no se registra");
}

}  // namespace
