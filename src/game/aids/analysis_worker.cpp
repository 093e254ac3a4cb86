#include "game/aids/analysis_worker.h"

#include <utility>

#include "engine/compat/threads.h"

namespace glisse {
namespace {

// Without a worker the search shares the frame: a few tens of milliseconds at most.
constexpr SearchBudget kOnTheFrameBudget{100'000, 0.04, nullptr, std::size_t{32} << 20};

}  // namespace

AnalysisWorker::AnalysisWorker() {
  if (engine::compat::kHasThreads) thread_.emplace([this] { Work(); });
}

AnalysisWorker::~AnalysisWorker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    cancel_ = true;
  }
  wake_.notify_one();
  if (thread_) thread_->join();
}

void AnalysisWorker::Request(std::uint64_t ticket, CodeGrid board, std::vector<std::string> word,
                             const SearchBudget& budget) {
  if (!thread_) {
    answer_ = Answer{ticket, AnalysePosition(board, word, kOnTheFrameBudget)};
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    pending_ = Job{ticket, std::move(board), std::move(word), budget};
    answer_.reset();
    cancel_ = true;
  }
  wake_.notify_one();
}

void AnalysisWorker::CallOff() {
  const std::lock_guard lock(mutex_);
  pending_.reset();
  answer_.reset();
  cancel_ = true;
}

bool AnalysisWorker::Busy() const {
  const std::lock_guard lock(mutex_);
  return pending_ || (searching_ && !cancel_);
}

std::optional<AnalysisWorker::Answer> AnalysisWorker::TakeAnswer() {
  const std::lock_guard lock(mutex_);
  return std::exchange(answer_, std::nullopt);
}

void AnalysisWorker::Work() {
  engine::compat::LowerThisThreadsPriority();
  for (;;) {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return stopping_ || pending_; });
    if (stopping_) return;
    Job job = std::move(*pending_);
    pending_.reset();
    // Reset under the lock: a request that comes later calls off this search only.
    cancel_ = false;
    searching_ = true;
    lock.unlock();

    SearchBudget budget = job.budget;
    budget.cancel = &cancel_;
    Answer answer{job.ticket, AnalysePosition(job.board, job.word, budget)};

    lock.lock();
    searching_ = false;
    // A newer request, or the end, makes this answer stale.
    if (!pending_ && !stopping_) answer_ = std::move(answer);
  }
}

}  // namespace glisse
