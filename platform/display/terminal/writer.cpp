// The thread blocks every signal, so the handlers (restore, resize) always
// run on the program's own thread; after a fatal signal it writes nothing
// more, so the restore bytes stay the last thing the terminal receives.
#include "writer.hpp"

#include <signal.h>

#include <atomic>

#include "tty.hpp"

namespace platform::term {
namespace {
constexpr size_t kMaxQueued = 1 << 20;
// Lock-free, so both the handlers and the thread may touch it.
std::atomic<bool> g_stopped{false};
static_assert(std::atomic<bool>::is_always_lock_free);
}  // namespace

void stop_frame_writes() { g_stopped.store(true); }

Writer::~Writer() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void Writer::submit(std::string_view bytes) {
  if (bytes.empty()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  if (!thread_.joinable()) {
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &old);
    thread_ = std::thread([this] { run(); });
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
  }
  done_.wait(lock, [this] { return queued_.size() < kMaxQueued; });
  queued_.append(bytes);
  wake_.notify_one();
}

void Writer::drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return queued_.empty() && !busy_; });
}

void Writer::run() {
  std::string sending;
  Tty tty;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quit_ || !queued_.empty(); });
    if (queued_.empty()) return;
    sending.swap(queued_);
    queued_.clear();
    busy_ = true;
    lock.unlock();
    done_.notify_all();
    if (!g_stopped.load()) tty.write_all(sending);
    sending.clear();
    lock.lock();
    busy_ = false;
    done_.notify_all();
  }
}

}  // namespace platform::term
