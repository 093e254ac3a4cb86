// The coin wallet: balance, its short display and its stored copy.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/ui.h"

namespace glisse {

class CurrencyManager : public engine::Component {
 public:
  static CurrencyManager* _instance;
  // Exact whole coins; AddCoins stops at the limits of the stored 32-bit integer.
  int coins = 0;
  engine::Handle<engine::Text> coinsText;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // The only way to change the balance: positive to earn, negative to spend.
  void AddCoins(int n);
  // Short text for a balance: in full up to 9999, then three digits and a suffix (12.3K).
  static std::string GetSuffix(long long num);

 private:
  void ShowBalance();
};

}  // namespace glisse
