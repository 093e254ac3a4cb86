#include "game/economy/timed_reward_timer.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "engine/engine.h"
#include "engine/prefs.h"
#include "game/economy/saturating.h"

namespace glisse {
namespace {

// Clamps an index into a list of `size` entries, so the last entry repeats.
std::size_t Clamped(int index, std::size_t size) {
  if (index <= 0) return 0;
  return std::min(static_cast<std::size_t>(index), size - 1);
}

// The game writes wait starts at or before its clock. One more than a year after it comes
// from a clock set far back, one more than a century before it from a clock set far ahead
// or a foreign save: such a wait counts as never begun, rather than as a wait of years or a
// time difference past what the clock can hold.
constexpr Ticks kLatestWaitStart = std::chrono::days{366};
constexpr Ticks kEarliestWaitStart = std::chrono::days{36525};

// The stored wait start seen from `clock`, nullopt when it is too far away to be one.
std::optional<Ticks> WaitStartFromClock(const engine::LocalDateTime& waitStart,
                                        const engine::LocalDateTime& clock) {
  // On 100 ns ticks both moments sit far inside the type's range, so the difference is exact.
  const Ticks start = std::chrono::floor<Ticks>(waitStart.instant.time_since_epoch());
  const Ticks now = std::chrono::floor<Ticks>(clock.instant.time_since_epoch());
  const Ticks ahead = start - now;
  if (ahead > kLatestWaitStart || ahead < -kEarliestWaitStart) return std::nullopt;
  return ahead;
}

Ticks FromSeconds(double seconds) {
  return std::chrono::round<Ticks>(std::chrono::duration<double>(seconds));
}

// The device's time on whole ticks, so the stored moment reads back exactly.
engine::LocalDateTime DeviceNow(engine::Platform& platform) {
  engine::LocalDateTime now = platform.Now();
  // Explicit: a clock that counts coarser than a tick (a browser's microseconds) still holds it.
  now.instant = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      std::chrono::floor<Ticks>(now.instant));
  return now;
}

}  // namespace

void TimedRewardTimer::Start() {
  claimable_ = false;
  index_ = GetEngine().GetPrefs().GetIntInRange(kIndexKey, 0, 0, INT_MAX);
  clock_ = DeviceNow(GetEngine().GetPlatform());
  initialized_ = true;
  StartRoutine(InitializeNextFrame());
}

engine::Routine TimedRewardTimer::InitializeNextFrame() {
  co_await engine::NextFrame{};
  Load();
  initialized.Notify(false, "");
  Check();
}

void TimedRewardTimer::OnApplicationPause(bool paused) {
  if (!initialized_) return;
  if (!paused) clock_ = DeviceNow(GetEngine().GetPlatform());
  Load();
  Check();
}

void TimedRewardTimer::Tick() {
  if (!initialized_) return;
  const Ticks step = FromSeconds(GetEngine().GetTime().unscaledDeltaTime);
  clock_.instant += std::chrono::duration_cast<std::chrono::system_clock::duration>(step);
  if (claimable_) return;
  remaining_ -= step;
  Check();
}

void TimedRewardTimer::Claim() {
  StoreWaitStart();
  remaining_ = Interval(index_);
  claimable_ = false;
  index_ = SaturatingAdd(index_, 1);
  GetEngine().GetPrefs().SetInt(kIndexKey, index_);
}

const TimedReward& TimedRewardTimer::GetReward(int index) const {
  static const TimedReward kNone;
  if (rewards.empty()) return kNone;
  return rewards[Clamped(index, rewards.size())];
}

Ticks TimedRewardTimer::Interval(int index) const {
  if (intervals.empty()) return Ticks::zero();
  return FromSeconds(intervals[Clamped(index, intervals.size())]);
}

void TimedRewardTimer::Load() {
  const std::string stored = GetEngine().GetPrefs().GetString(kMomentKey);
  const auto waitStart = stored.empty() ? std::nullopt : ParseMoment(stored);
  const auto ahead = waitStart ? WaitStartFromClock(*waitStart, clock_) : std::nullopt;
  if (!stored.empty() && !ahead && !reportedUnreadableMoment_) {
    // A damaged save must not block the reward for good: start a fresh wait instead.
    GetEngine().GetLog().Debug(std::string("TIMED_REWARD_TIME ") +
                               (waitStart ? "too far from the clock" : "unreadable") +
                               ", starting a new wait: \"" + stored + "\"");
    reportedUnreadableMoment_ = true;
  }
  remaining_ = Interval(index_);
  if (ahead) remaining_ += *ahead;
}

void TimedRewardTimer::Check() {
  if (remaining_ > Ticks::zero()) {
    StoreWaitStart();
    return;
  }
  claimable_ = true;
  claimable.Notify();
}

void TimedRewardTimer::StoreWaitStart() {
  engine::LocalDateTime waitStart = clock_;
  waitStart.instant += std::chrono::duration_cast<std::chrono::system_clock::duration>(
      remaining_ - Interval(index_));
  // The check runs every frame with an unchanged moment; skip the file write then.
  const std::string text = FormatMoment(waitStart);
  engine::Prefs& prefs = GetEngine().GetPrefs();
  if (prefs.GetString(kMomentKey) != text) prefs.SetString(kMomentKey, text);
}

}  // namespace glisse
