// Sends frames to the terminal from a thread of its own, so that a slow
// terminal (or a pseudo-terminal whose reader is busy) costs the program
// the building of a frame, not its transfer. Bytes go out in order; a
// terminal that falls far behind makes submit() wait.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace platform::term {

class Writer {
 public:
  Writer() = default;
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;
  ~Writer();

  /// Queues bytes for the terminal (starts the thread on first use).
  void submit(std::string_view bytes);
  /// Waits until everything queued has been written.
  void drain();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::string queued_;
  bool busy_ = false;
  bool quit_ = false;
  std::thread thread_;
};

/// From the fatal-signal handlers: the writer thread writes nothing more;
/// returns once the piece on its way (if any) is out.
void stop_frame_writes();
/// From the stop handler: no frame bytes until release_frame_writes();
/// returns once the piece on its way (if any) is out.
void hold_frame_writes();
void release_frame_writes();

}  // namespace platform::term
