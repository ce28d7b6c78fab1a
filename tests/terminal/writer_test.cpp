// The writer thread against a terminal that is slow to read (a pipe on
// standard output): once a handler has stopped or held it, nothing of a
// frame lands after the bytes the handler writes.
#include "writer.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using platform::term::Writer;

// Standard output on a pipe for the life of the object; `drain()` reads
// what arrived so far on another thread.
class SlowTerminal {
 public:
  SlowTerminal() {
    EXPECT_EQ(::pipe(fds_), 0);
    saved_ = ::dup(STDOUT_FILENO);
    ::dup2(fds_[1], STDOUT_FILENO);
  }
  ~SlowTerminal() {
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
    if (fds_[1] >= 0) ::close(fds_[1]);
    if (reader_.joinable()) reader_.join();
    ::close(fds_[0]);
  }
  // From now on everything is read as it comes.
  void start_reading() {
    reader_ = std::thread([this] {
      char buf[65536];
      for (ssize_t n; (n = ::read(fds_[0], buf, sizeof buf)) > 0;) got_.append(buf, static_cast<size_t>(n));
    });
  }
  // What arrived, once the writing end is closed everywhere.
  std::string finish() {
    ::dup2(saved_, STDOUT_FILENO);
    ::close(fds_[1]);
    fds_[1] = -1;
    reader_.join();
    return got_;
  }

 private:
  int fds_[2] = {-1, -1};
  int saved_ = -1;
  std::thread reader_;
  std::string got_;
};

// A frame much larger than the pipe holds: the writer is in the middle of
// it while the pipe is full.
void submit_big_frame(Writer& w) {
  w.submit(std::string(1 << 20, 'f'));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

std::string after(const std::string& got, const std::string& mark) {
  const size_t at = got.find(mark);
  return at == std::string::npos ? "<no mark>" : got.substr(at + mark.size());
}

TEST(Writer, AHoldLetsNothingOfAFrameLandAfterTheHandlersBytes) {
  std::string got;
  {
    SlowTerminal t;
    Writer w;
    submit_big_frame(w);
    t.start_reading();
    platform::term::hold_frame_writes();  // as the stop handler does
    (void)!::write(STDOUT_FILENO, "<restore>", 9);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    platform::term::release_frame_writes();
    w.drain();
    got = t.finish();
  }
  EXPECT_EQ(after(got, "<restore>"), "");
  EXPECT_LT(got.size(), (1u << 20) + 9);  // the rest of the frame was dropped
}

// Last: a stop is for good.
TEST(Writer, AStopLetsNothingOfAFrameLandAfterTheHandlersBytes) {
  std::string got;
  {
    SlowTerminal t;
    Writer w;
    submit_big_frame(w);
    t.start_reading();
    platform::term::stop_frame_writes();  // as the fatal-signal handler does
    (void)!::write(STDOUT_FILENO, "<restore>", 9);
    w.submit("late frame");
    w.drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    got = t.finish();
  }
  EXPECT_EQ(after(got, "<restore>"), "");
}

}  // namespace
