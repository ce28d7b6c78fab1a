// The thread blocks the signals that come from outside, so their handlers
// (restore, resize, stop) run on the program's own thread; a fault of its
// own (SIGSEGV and the like) stays deliverable, so its handler still runs
// and restores the terminal. It writes in small pieces and looks at the
// stop flags before each one; a handler that stops it waits for the piece
// on its way, so the restore bytes are the last the terminal receives.
#include "writer.hpp"

#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <vector>

#include "tty.hpp"

namespace platform::term {
namespace {
constexpr size_t kMaxQueued = 1 << 20;
// A piece small enough that a terminal takes it at once.
constexpr size_t kPiece = 4096;
// How long a handler waits for a piece on its way (a terminal that reads
// nothing must not keep the program from ending).
constexpr long kWaitNs = 200L * 1000 * 1000;

// Lock-free, so both the handlers and the thread may touch them.
std::atomic<bool> g_stopped{false};  // after a fatal signal: nothing more
std::atomic<bool> g_held{false};     // while the program is stopped (SIGTSTP)
std::atomic<bool> g_writing{false};  // a piece is on its way
std::atomic<long> g_writer_tid{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<long>::is_always_lock_free);

long current_tid() { return ::syscall(SYS_gettid); }

// Waits (bounded) until no piece is on its way. From the writer thread
// itself (a fault of its own) there is nothing to wait for.
void wait_for_piece() {
  if (current_tid() == g_writer_tid.load()) return;
  timespec start;
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  while (g_writing.load()) {
    timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    if ((now.tv_sec - start.tv_sec) * 1000000000L + (now.tv_nsec - start.tv_nsec) > kWaitNs) return;
    timespec nap{0, 1000000};
    ::nanosleep(&nap, nullptr);
  }
}

// Writes `bytes` piece by piece while writing is allowed; what is left when
// it stops is dropped (after a stop and continue everything is drawn again).
void write_pieces(Tty& tty, std::string_view bytes) {
  while (!bytes.empty()) {
    // Announced before the flags are read: a handler that sets a flag
    // either is seen here or sees this piece on its way and waits.
    g_writing.store(true);
    if (g_stopped.load() || g_held.load()) {
      g_writing.store(false);
      return;
    }
    const size_t n = bytes.size() < kPiece ? bytes.size() : kPiece;
    tty.write_all(bytes.substr(0, n));
    g_writing.store(false);
    bytes.remove_prefix(n);
  }
}
}  // namespace

void stop_frame_writes() {
  g_stopped.store(true);
  wait_for_piece();
}

void hold_frame_writes() {
  g_held.store(true);
  wait_for_piece();
}

void release_frame_writes() { g_held.store(false); }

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
    // The thread inherits this mask: every signal from outside blocked,
    // the faults of its own left open.
    sigset_t mask, old;
    sigfillset(&mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) sigdelset(&mask, sig);
    pthread_sigmask(SIG_BLOCK, &mask, &old);
    thread_ = std::thread([this] { run(); });
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    pthread_setname_np(thread_.native_handle(), "magiro-writer");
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
  g_writer_tid.store(current_tid());
  // A stack of its own for the fault handlers, as the program's thread has.
  std::vector<char> alt(1 << 16);
  stack_t ss{};
  ss.ss_sp = alt.data();
  ss.ss_size = alt.size();
  ::sigaltstack(&ss, nullptr);

  std::string sending;
  Tty tty;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quit_ || !queued_.empty(); });
    if (queued_.empty()) break;
    sending.swap(queued_);
    queued_.clear();
    busy_ = true;
    lock.unlock();
    done_.notify_all();
    write_pieces(tty, sending);
    sending.clear();
    lock.lock();
    busy_ = false;
    done_.notify_all();
  }
  ss.ss_flags = SS_DISABLE;
  ::sigaltstack(&ss, nullptr);
  g_writer_tid.store(0);
}

}  // namespace platform::term
