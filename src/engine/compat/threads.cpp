#include "engine/compat/threads.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine::compat {
namespace {

// Nice 10 against the frame's 0: the thread gets about a tenth of a busy core's time.
[[maybe_unused]] constexpr int kBackgroundNice = 10;

}  // namespace

void LowerThisThreadsPriority() {
#if defined(__linux__)
  // On Linux each thread has its own nice value; a failure leaves the thread as it was.
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kBackgroundNice);
#endif
}

}  // namespace engine::compat
