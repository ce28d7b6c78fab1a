// The report of C lesson 12's program timer through the virtual clock: a
// display under which the command seems to take as long as each case needs,
// and the report on the screen must say so.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "PRL12C.hpp"
#include "core/display.hpp"
#include "core/machine.hpp"
#include "dos/conio.hpp"

namespace {

using platform::machine;

// Its first look at the keyboard while the command runs lets the time pass.
class Slow final : public platform::Display {
 public:
  explicit Slow(uint64_t seconds) : seconds_(seconds) {}
  const char* name() const override { return "slow"; }
  void present(const platform::Frame&) override {}
  bool cheap_poll() const override { return true; }
  void pump(const platform::Frame&, platform::KeySink& keys, bool) override {
    // The command took that long: the test moves the program's clock on.
    if (keys.command_running() && !passed_) keys.pass_time(seconds_ * 1000000);
    passed_ = passed_ || keys.command_running();
  }
  void shutdown(const platform::Frame&, platform::KeySink&) override {}

 private:
  uint64_t seconds_;
  bool passed_ = false;
};

std::string row(int y) {
  std::string text;
  for (int x = 0; x < platform::kCols; ++x) text += char(machine().text().at(x, y).ch);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST(Cronometro, InformeConSingularesYPlurales) {
  struct {
    uint64_t segundos;
    const char* informe;
  } casos[] = {
      {0, "0 segundos"},
      {1, "1 segundo"},
      {5, "5 segundos"},
      {59, "59 segundos"},
      {60, "1 minuto 0 segundos"},
      {61, "1 minuto 1 segundo"},
      {120, "2 minutos 0 segundos"},
      {3600, "1 hora 0 minutos 0 segundos"},  // minutes are shown once hours are
      {3661, "1 hora 1 minuto 1 segundo"},
      {7322, "2 horas 2 minutos 2 segundos"},
      {65535, "18 horas 12 minutos 15 segundos"},
      {65536 + 61, "1 minuto 1 segundo"},  // the count is 16 bits
  };
  for (const auto& c : casos) {
    machine().set_display(std::make_unique<Slow>(c.segundos));
    machine().clock.make_virtual(946684800);
    dos::clrscr();
    magiro::prl12c::ejecutar("true");
    EXPECT_EQ(row(1), "Tiempo empleado en la ejecuci\xA2n del programa \"true\":")
        << c.segundos;  // ó in code page 437
    EXPECT_EQ(row(2), c.informe) << c.segundos;
  }
  machine().set_display(nullptr);
}

}  // namespace
