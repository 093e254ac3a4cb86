/*
 * Keeps one coin balance in memory, in the coinsText widget and in the preferences. Start reads
 * the stored balance back; AddCoins changes it and updates widget and store together. GetSuffix
 * makes the widget's short text.
 */
#include "game/economy/currency_manager.h"

#include <array>

#include "engine/engine.h"
#include "engine/prefs.h"
#include "game/economy/saturating.h"

namespace glisse {

CurrencyManager* CurrencyManager::_instance = nullptr;

namespace {
constexpr const char* kCoinsKey = "COINS";
constexpr long long kLargestInFull = 9999;
// Suffix of each group of three digits past the first: thousands, millions, ...
constexpr std::array<const char*, 8> kGroupSuffixes = {"", "K", "M", "B", "T", "Qa", "Qi", "S"};
}  // namespace

void CurrencyManager::Awake() {
  _instance = this;
}

void CurrencyManager::Start() {
  coins = GetEngine().GetPrefs().GetInt(kCoinsKey, 0);
  ShowBalance();
}

void CurrencyManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void CurrencyManager::AddCoins(int n) {
  coins = SaturatingAdd(coins, n);
  ShowBalance();
  GetEngine().GetPrefs().SetInt(kCoinsKey, coins);
}

void CurrencyManager::ShowBalance() {
  coinsText->text = GetSuffix(coins);
}

std::string CurrencyManager::GetSuffix(long long num) {
  // Negative numbers also return here in full, so the digits below never hold a minus sign.
  if (num <= kLargestInFull) return std::to_string(num);
  const std::string digits = std::to_string(num);
  const std::size_t length = digits.size();
  // Digits are cut, not rounded: 19999 has five, so group 4 / 3 = 1 gives K and 5 % 3 = 2 gives
  // 19.9K.
  const std::size_t group = (length - 1) / 3;
  const std::string suffix = group < kGroupSuffixes.size() ? kGroupSuffixes[group] : "";
  const std::string kept = digits.substr(0, 3);
  switch (length % 3) {
    case 0:
      return kept + suffix;
    case 1:
      return kept.substr(0, 1) + "." + kept.substr(1) + suffix;
    default:
      return kept.substr(0, 2) + "." + kept.substr(2) + suffix;
  }
}

}  // namespace glisse
