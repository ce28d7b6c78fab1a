// The programs that the lesson modules register with their runners.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "magiro/lessons.hpp"

namespace {

using magiro::Runner;

void nada() {}

TEST(Registry, EveryModuleFitsItsRunnersTable) {
  EXPECT_STREQ(magiro::check_registrations(Runner::democ, 12), "");
  EXPECT_STREQ(magiro::check_registrations(Runner::democpp, 8), "");
  EXPECT_NE(magiro::find_program(Runner::democ, 3, 10), nullptr);
  EXPECT_NE(magiro::find_program(Runner::democpp, 3, 2), nullptr);
  EXPECT_EQ(magiro::find_program(Runner::democ, 3, 11), nullptr);
}

// In a child process each, so that the faults stay out of the registry.
TEST(RegistryDeathTest, ATwiceRegisteredOrMisplacedProgramIsAFault) {
  auto fault_of = [](Runner r, int lesson, int first) {
    magiro::LessonPrograms extra(r, lesson, first, {nada});
    std::string fault = magiro::check_registrations(r, 12);
    std::fputs(fault.c_str(), stderr);
    std::exit(fault.empty() ? 0 : 1);
  };
  EXPECT_EXIT(fault_of(Runner::democ, 3, 1), testing::ExitedWithCode(1), "lección 3 se registra dos veces");
  EXPECT_EXIT(fault_of(Runner::democ, 13, 1), testing::ExitedWithCode(1), "lección 13 no está en la tabla");
  EXPECT_EXIT(fault_of(Runner::democ, 2, 11), testing::ExitedWithCode(1), "programa 11");
}

}  // namespace
