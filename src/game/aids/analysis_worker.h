// Runs position analyses on a thread of its own, so the frame never waits for the solver.
// Only the latest request matters: a new one calls off the search still running for an
// older one. The owner polls for the answer once a frame. Where the platform has no
// threads (the web build) the analysis runs inside Request on a budget a frame can afford,
// so there the hint is the best found in that time.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/aids/position_analysis.h"
#include "game/board/code_grid.h"

namespace glisse {

class AnalysisWorker {
 public:
  struct Answer {
    std::uint64_t ticket = 0;
    PositionAnalysis analysis;
  };

  AnalysisWorker();
  // Calls off the running search and waits for the thread to end.
  ~AnalysisWorker();
  AnalysisWorker(const AnalysisWorker&) = delete;
  AnalysisWorker& operator=(const AnalysisWorker&) = delete;

  // Asks for the analysis of `board` within `budget` (its cancel flag is the worker's own);
  // `ticket` comes back with the answer.
  void Request(std::uint64_t ticket, CodeGrid board, std::vector<std::string> word,
               const SearchBudget& budget);
  // Calls off the running search and forgets the requests: no answer is wanted any more.
  void CallOff();
  // The analysis runs inside Request, on the frame (no threads on this platform).
  bool SharesTheFrame() const { return !thread_; }
  // The answer to the latest request once it is there (handed over once).
  std::optional<Answer> TakeAnswer();
  // A request waits, or a search runs that was not called off.
  bool Busy() const;

 private:
  struct Job {
    std::uint64_t ticket;
    CodeGrid board;
    std::vector<std::string> word;
    SearchBudget budget;
  };

  void Work();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Job> pending_;
  std::optional<Answer> answer_;
  bool stopping_ = false;
  bool searching_ = false;
  std::atomic<bool> cancel_{false};
  std::optional<std::thread> thread_;
};

}  // namespace glisse
