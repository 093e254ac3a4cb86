#include "game/solver/arrival_bound.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>

namespace glisse::solver {
namespace {

constexpr std::uint8_t kNoLine = 255;
// What a stand row holds past the run's stands, and where a letter can stand for none.
constexpr std::int16_t kFar = kOutOfReach;

template <class T>
std::size_t CapacityBytes(const std::vector<T>& values) {
  return values.capacity() * sizeof(T);
}

}  // namespace

ArrivalBound::ArrivalBound(const SlideBoard& board, const BlockLayout& layout,
                           const RelaxedDistance& distance)
    : board_(board), layout_(layout), distance_(distance) {
  for (int cell = 0; cell < board.CellCount(); ++cell) {
    if (board.Partner(cell) >= 0) applies_ = false;
  }
  for (const BlockGroup& group : layout.Groups()) {
    if (group.wordGroup < 0) {
      applies_ = false;
      continue;
    }
    const WordGroup& word = layout.WordGroups()[static_cast<std::size_t>(group.wordGroup)];
    if (static_cast<std::size_t>(group.count) != word.indices.size()) applies_ = false;
  }
  for (const WordGroup& word : layout.WordGroups()) {
    if (word.blockGroup < 0) applies_ = false;
  }
  if (layout.SlotCount() > kMostLetters) applies_ = false;
}

void ArrivalBound::AddEntry(RunEntries& run, int cell, int direction, bool across) {
  const int step = board_.Step(direction);
  std::vector<int> line;
  for (int from = cell - step; !board_.IsWall(from); from -= step)
    line.push_back(from);
  if (line.empty()) return;
  Entry entry;
  if (across) {
    entry.cell = cell;
    if (!board_.IsWall(cell + step)) {
      entry.stand = static_cast<int>(run.stands.size());
      run.stands.push_back(cell + step);
    }
  }
  entry.lineDistance.assign(static_cast<std::size_t>(board_.CellCount()), kNoLine);
  for (int from = 0; from < board_.CellCount(); ++from) {
    int least = kOutOfReach;
    for (const int q : line)
      least = std::min(least, distance_(from, q));
    if (least < kNoLine)
      entry.lineDistance[static_cast<std::size_t>(from)] = static_cast<std::uint8_t>(least);
  }
  run.entries.push_back(std::move(entry));
}

std::size_t ArrivalBound::EntriesOf(const std::vector<int>& cells) {
  for (std::size_t r = 0; r < runs_.size(); ++r) {
    if (runs_[r].cells == cells) return r;
  }
  RunEntries run;
  run.cells = cells;
  // kDirections: left, right, down, up; a run of one cell is taken as a row.
  const bool row = cells.size() < 2 || cells[1] - cells[0] == board_.Step(1);
  for (const int cell : cells) {
    for (const int across : row ? std::array{2, 3} : std::array{0, 1}) {
      AddEntry(run, cell, across, true);
    }
  }
  AddEntry(run, cells.front(), row ? 1 : 3, false);
  AddEntry(run, cells.back(), row ? 0 : 2, false);
  // Rows a multiple of eight long, which the compiler goes through eight at a time.
  run.width = std::max<std::size_t>(8, (run.stands.size() + 7) / 8 * 8);
  // Per cell, its distance to each stand, and per stand, the distance to it from each stand.
  const auto standRow = [&](const auto& distance) {
    std::vector<std::int16_t> distances(run.width, kFar);
    for (std::size_t at = 0; at < run.stands.size(); ++at)
      distances[at] = static_cast<std::int16_t>(distance(run.stands[at]));
    return distances;
  };
  for (const int to : run.stands) {
    const auto distances = standRow([&](int stand) { return distance_(stand, to); });
    run.standDistance.insert(run.standDistance.end(), distances.begin(), distances.end());
  }
  for (int from = 0; from < board_.CellCount(); ++from) {
    const auto distances = standRow([&](int stand) { return distance_(from, stand); });
    run.toStand.insert(run.toStand.end(), distances.begin(), distances.end());
  }
  runs_.push_back(std::move(run));
  return runs_.size() - 1;
}

const ArrivalBound::RunName& ArrivalBound::NameOf(const int* targets) {
  const auto count = static_cast<std::size_t>(layout_.SlotCount());
  for (const RunName& name : names_) {
    if (std::memcmp(name.targets.data(), targets, count * sizeof(int)) == 0) return name;
  }
  RunName name;
  name.targets.assign(targets, targets + count);
  std::vector<int> cells = name.targets;
  std::sort(cells.begin(), cells.end());
  name.run = EntriesOf(cells);
  // A letter of a group may take any of the group's places.
  name.places.resize(count);
  for (const WordGroup& word : layout_.WordGroups()) {
    unsigned places = 0;
    for (std::size_t i = 0; i < word.indices.size(); ++i) {
      const int target = name.targets[static_cast<std::size_t>(word.first) + i];
      places |= 1u << (std::lower_bound(cells.begin(), cells.end(), target) - cells.begin());
    }
    const BlockGroup& blocks = layout_.Groups()[static_cast<std::size_t>(word.blockGroup)];
    for (int slot = blocks.first; slot < blocks.first + blocks.count; ++slot)
      name.places[static_cast<std::size_t>(slot)] = places;
  }
  names_.push_back(std::move(name));
  return names_.back();
}

int ArrivalBound::ExitCost(const RunEntries& run, int target, int entry, int from) const {
  if (entry < 0) return kOutOfReach;  // a letter that stays on the run never stands off it
  const Entry& way = run.entries[static_cast<std::size_t>(entry)];
  const std::uint8_t line = way.lineDistance[static_cast<std::size_t>(from)];
  if (line == kNoLine) return kOutOfReach;
  return line + 1 + (way.cell >= 0 && way.cell != target ? 1 : 0);
}

const ArrivalBound::Choices& ArrivalBound::ChoicesOf(RunEntries& run, int cell, unsigned places) {
  Choices& choices = run.choices[static_cast<std::uint64_t>(cell) << 32 | places];
  if (choices.built) return choices;
  choices.built = true;
  const std::size_t width = run.width;
  std::vector<Option> options;
  for (unsigned left = places; left != 0; left &= left - 1) {
    const int target = run.cells[static_cast<std::size_t>(std::countr_zero(left))];
    if (std::binary_search(run.cells.begin(), run.cells.end(), cell))
      options.push_back({-1, cell == target ? 0 : 1, -1, target});
    for (std::size_t e = 0; e < run.entries.size(); ++e) {
      const int cost = ExitCost(run, target, static_cast<int>(e), cell);
      if (cost < kOutOfReach)
        options.push_back({static_cast<int>(e), cost, run.entries[e].stand, target});
    }
  }
  // Cheapest first, so that the search stops at the first option too dear.
  std::stable_sort(options.begin(), options.end(),
                   [](const Option& a, const Option& b) { return a.cost < b.cost; });
  std::vector<std::int16_t> exits(options.size() * width, kFar);
  for (std::size_t o = 0; o < options.size(); ++o) {
    for (std::size_t at = 0; at < run.stands.size(); ++at) {
      exits[o * width + at] = static_cast<std::int16_t>(
          ExitCost(run, options[o].target, options[o].entry, run.stands[at]));
    }
  }
  // An option is left out where a cheaper one needs no other stand and leaves for the
  // letter's own entry from every stand as cheaply.
  for (std::size_t o = 0; o < options.size(); ++o) {
    const std::int16_t* dearExits = &exits[o * width];
    bool dominated = false;
    for (std::size_t k = 0; k < choices.options.size() && !dominated; ++k) {
      const Option& cheap = choices.options[k];
      if (cheap.stand >= 0 && cheap.stand != options[o].stand) continue;
      const std::int16_t* cheapExits = &choices.exits[k * width];
      dominated = std::equal(cheapExits, cheapExits + width, dearExits, std::less_equal<>());
    }
    if (dominated) continue;
    choices.options.push_back(options[o]);
    choices.exits.insert(choices.exits.end(), dearExits, dearExits + width);
  }
  const std::int16_t* toStand = &run.toStand[static_cast<std::size_t>(cell) * width];
  for (const int forced : {0, 1}) {
    int least = kOutOfReach;
    std::vector<int> leastExit(width, kOutOfReach);
    for (std::size_t o = 0; o < choices.options.size(); ++o) {
      if (forced && choices.options[o].stand < 0) continue;
      least = std::min(least, choices.options[o].cost);
      for (std::size_t at = 0; at < width; ++at)
        leastExit[at] = std::min<int>(leastExit[at], choices.exits[o * width + at]);
    }
    choices.least[forced] = least;
    for (std::size_t at = 0; at < width; ++at) {
      const int extra =
          least >= kOutOfReach ? kOutOfReach : std::max(0, toStand[at] + leastExit[at] - least);
      choices.standExtra[forced].push_back(static_cast<std::int16_t>(std::min(extra, +kFar)));
    }
  }
  return choices;
}

int ArrivalBound::RunTotal(const CellId* key, const int* targets, int floor, int cap) {
  const RunName& name = NameOf(targets);
  run_ = &runs_[name.run];
  letters_.resize(static_cast<std::size_t>(layout_.SlotCount()));
  best_ = cap + 1;
  floor_ = floor;
  Assign(key, name);
  return best_;
}

void ArrivalBound::Assign(const CellId* key, const RunName& name) {
  for (std::size_t i = 0; i < letters_.size(); ++i) {
    Letter& letter = letters_[i];
    const int cell = key[i];
    letter.choices = &ChoicesOf(*run_, cell, name.places[i]);
    if (letter.choices->options.empty()) return;
    letter.toStand = &run_->toStand[static_cast<std::size_t>(cell) * run_->width];
  }
  // The cheapest letters first: the unhelped ones are added in the order of their numbers,
  // and the search goes through fewer orders this way (a third less time on level 56).
  std::stable_sort(letters_.begin(), letters_.end(), [](const Letter& a, const Letter& b) {
    return a.choices->least[0] < b.choices->least[0];
  });
  Order({0, 0, -1, -1});
}

// What the letters still to be added cost at least, their least each in `least` and the sum
// of those in `sum`: each its least option (one that needs a stand where the order no longer
// lets it enter unhelped), and on top of that the dearest single letter's more for the
// option it takes and for its helper standing by, whichever letter that is. The letter's and
// its helper's extras are moves of two different letters and of no other, so one such pair
// adds to the sum of the others' least.
int ArrivalBound::LeastToCome(const Step& step, int budget, int* least, int& sum) const {
  const auto count = static_cast<int>(letters_.size());
  const std::size_t width = run_->width;
  const bool needyYet = step.last >= 0 && step.lastHelper >= 0;
  sum = 0;
  for (int x = 0; x < count; ++x) {
    if ((step.added >> x) & 1) continue;
    const int forced = needyYet || x < step.last ? 1 : 0;
    least[x] = letters_[static_cast<std::size_t>(x)].choices->least[forced];
    sum += least[x];
  }
  if (sum >= budget) return sum;
  // Per stand, the least more a helper pays to stand there, which helper, and the next
  // least from another.
  std::array<std::int16_t, kMostStands> first;
  std::array<std::int16_t, kMostStands> second;
  std::array<std::int16_t, kMostStands> firstHelper;
  first.fill(kFar);
  second.fill(kFar);
  firstHelper.fill(-1);
  for (int h = 0; h < count; ++h) {
    const Letter& letter = letters_[static_cast<std::size_t>(h)];
    const int forced = needyYet || h < step.last ? 1 : 0;
    const std::int16_t* extra =
        (step.added >> h) & 1 ? letter.helpRow.data() : letter.choices->standExtra[forced].data();
    const auto helper = static_cast<std::int16_t>(h);
    for (std::size_t at = 0; at < width; ++at) {
      const std::int16_t value = extra[at];
      second[at] = std::min(second[at], std::max(first[at], value));
      firstHelper[at] = value < first[at] ? helper : firstHelper[at];
      first[at] = std::min(first[at], value);
    }
  }
  int dearest = 0;
  for (int x = 0; x < count; ++x) {
    if ((step.added >> x) & 1) continue;
    const bool forced = needyYet || x < step.last;
    int extra = kOutOfReach;
    for (const Option& option : letters_[static_cast<std::size_t>(x)].choices->options) {
      const int more = option.cost - least[x];
      if (more >= extra) break;
      if (option.stand < 0) {
        if (!forced) extra = more;
        continue;
      }
      const auto at = static_cast<std::size_t>(option.stand);
      const int help = firstHelper[at] == x ? second[at] : first[at];
      extra = std::min(extra, more + help);
    }
    dearest = std::max(dearest, extra);
    if (sum + dearest >= budget) break;
  }
  return std::min(sum + dearest, +kOutOfReach);
}

// Per stand, what more `letter` pays to stand there before every stand it takes already
// (before its own final entry, when it takes none yet).
void ArrivalBound::SetHelpRow(Letter& letter) const {
  const std::size_t width = run_->width;
  const auto chosen = static_cast<std::size_t>(letter.chosen);
  std::int16_t* row = letter.helpRow.data();
  const std::int16_t* toStand = letter.toStand;
  if (letter.choices->options[chosen].entry < 0) {
    std::fill_n(row, width, kFar);
  } else if (letter.firstStand < 0) {
    const std::int16_t* exits = &letter.choices->exits[chosen * width];
    const auto cost = static_cast<std::int16_t>(letter.cost);
    for (std::size_t at = 0; at < width; ++at)
      row[at] = static_cast<std::int16_t>(toStand[at] + exits[at] - cost);
  } else {
    const auto first = static_cast<std::size_t>(letter.firstStand);
    const std::int16_t* distance = &run_->standDistance[first * width];
    const std::int16_t base = toStand[first];
    for (std::size_t at = 0; at < width; ++at)
      row[at] = static_cast<std::int16_t>(toStand[at] + distance[at] - base);
  }
}

// Builds the order of final entries from the last one back: a letter added enters before
// every letter added already, so its helper is one of them. A letter that needs no helper
// may as well enter after every letter that does (it can then stand by for more of them),
// so those come first, in the order of their numbers. Two letters that need helpers, one
// added just after the other, neither helping the other nor helped by the same letter,
// cost the same in either order, so they are added in the order of their numbers too.
void ArrivalBound::Order(const Step& step) {
  const auto count = static_cast<int>(letters_.size());
  if (step.added == (1u << count) - 1) {
    best_ = std::min(best_, step.cost);
    return;
  }
  std::array<int, kMostLetters> least;
  int sum = 0;
  if (step.cost + LeastToCome(step, best_ - step.cost, least.data(), sum) >= best_) return;
  const bool needyYet = step.last >= 0 && step.lastHelper >= 0;
  // After a letter that needs a helper, every letter left needs one: what they cost at least
  // then. And what more the letters passed over cost, which need one once a later letter is
  // added unhelped.
  int helpedSum = 0;
  for (int y = 0; y < count; ++y) {
    if (!((step.added >> y) & 1))
      helpedSum += letters_[static_cast<std::size_t>(y)].choices->least[1];
  }
  int passedOver = 0;
  for (int x = 0; x < count && best_ > floor_; ++x) {
    if ((step.added >> x) & 1) continue;
    Letter& letter = letters_[static_cast<std::size_t>(x)];
    const std::vector<Option>& options = letter.choices->options;
    const int helpedLeft = helpedSum - letter.choices->least[1];
    const int unhelpedLeft = sum - least[static_cast<std::size_t>(x)] + passedOver;
    if (!needyYet && x > step.last)
      passedOver += letter.choices->least[1] - least[static_cast<std::size_t>(x)];
    for (std::size_t o = 0; o < options.size() && best_ > floor_; ++o) {
      const Option& option = options[o];
      if (step.cost + std::min(helpedLeft, unhelpedLeft) + option.cost >= best_) break;
      if (option.stand < 0 && (needyYet || x < step.last)) continue;
      const int left = option.stand < 0 ? unhelpedLeft : helpedLeft;
      if (step.cost + left + option.cost >= best_) continue;
      letter.chosen = static_cast<int>(o);
      letter.firstStand = -1;
      letter.cost = option.cost;
      // Its row, worked out only once the option leads somewhere.
      bool rowSet = false;
      if (option.stand < 0) {
        SetHelpRow(letter);
        Order({step.added | 1u << x, step.cost + option.cost, x, -1});
        continue;
      }
      const auto at = static_cast<std::size_t>(option.stand);
      for (unsigned helpers = step.added; helpers != 0 && best_ > floor_; helpers &= helpers - 1) {
        const int h = std::countr_zero(helpers);
        if (needyYet && x < step.last && h != step.last && h != step.lastHelper) continue;
        Letter& helper = letters_[static_cast<std::size_t>(h)];
        const int more = helper.helpRow[at];
        if (more >= kFar) continue;
        const int total = step.cost + option.cost + more;
        if (total + left >= best_) continue;
        if (!rowSet) SetHelpRow(letter);
        rowSet = true;
        const int firstStand = helper.firstStand;
        const int before = helper.cost;
        const std::array<std::int16_t, kMostStands> row = helper.helpRow;
        helper.firstStand = option.stand;
        helper.cost = before + more;
        SetHelpRow(helper);
        Order({step.added | 1u << x, total, x, h});
        helper.firstStand = firstStand;
        helper.cost = before;
        helper.helpRow = row;
      }
    }
  }
}

std::size_t ArrivalBound::Bytes() const {
  std::size_t bytes = CapacityBytes(runs_) + CapacityBytes(names_) + CapacityBytes(letters_);
  for (const RunEntries& run : runs_) {
    bytes += CapacityBytes(run.cells) + CapacityBytes(run.entries) + CapacityBytes(run.stands) +
             CapacityBytes(run.standDistance) + CapacityBytes(run.toStand) +
             run.choices.size() * (sizeof(Choices) + 2 * sizeof(void*));
    for (const Entry& entry : run.entries)
      bytes += CapacityBytes(entry.lineDistance);
    for (const auto& [cellAndPlaces, choices] : run.choices) {
      bytes += CapacityBytes(choices.options) + CapacityBytes(choices.exits) +
               CapacityBytes(choices.standExtra[0]) + CapacityBytes(choices.standExtra[1]);
    }
  }
  for (const RunName& name : names_)
    bytes += CapacityBytes(name.targets) + CapacityBytes(name.places);
  return bytes;
}

}  // namespace glisse::solver
