// A display for unit tests: it plays a list of keys into the machine and
// shows nothing. A read for which the test gave no key fails the test.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "core/display.hpp"
#include "core/machine.hpp"

namespace testing_support {

class ScriptedDisplay final : public platform::Display {
 public:
  std::deque<int> keys;  // codes, or platform::extended_key(scan)
  const char* name() const override { return "scripted"; }
  void present(const platform::Frame&) override {}
  void pump(const platform::Frame&, platform::KeySink& sink, bool block) override {
    if (!keys.empty()) {
      sink.push_key(keys.front());
      keys.pop_front();
    }
    ASSERT_FALSE(block && !sink.has_key()) << "the test gave too few keys";
  }
  void bell() override { ++bells; }
  void shutdown(const platform::Frame&, platform::KeySink&) override {}
  int bells = 0;  // how often the program rang

  /// The machine's scripted display, installed on first use.
  static ScriptedDisplay& installed() {
    platform::Machine& m = platform::machine();
    if (!m.display()) m.set_display(std::make_unique<ScriptedDisplay>());
    return *static_cast<ScriptedDisplay*>(m.display());
  }
};

}  // namespace testing_support
