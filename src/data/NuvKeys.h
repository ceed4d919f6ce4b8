#pragma once
// Currency balances by name, and a few names shared across the game. The only currency in
// use is "Gold", the coins.
#include <string>
#include <string_view>

class NuvKeys {
  public:
    static constexpr std::string_view GoldKey = "Gold";
    static constexpr std::string_view GemKey = "Gem";
    static constexpr std::string_view AllCanvas = "AllCanvas";
    static constexpr std::string_view comBgMusic = "_Sounds/BgMusic_001";
    static constexpr std::string_view comClickAudio = "_Sounds/click_001";

    // "ComCurrencyAmount_{name}".
    [[nodiscard]] static std::string GetCurrencyKey(std::string_view pName);
    // The balance, 0 when none is stored; never below 0.
    [[nodiscard]] static int GetCurrency(std::string_view pName);
    // Stores the balance, clamped to 0 and above.
    static void SetCurrency(std::string_view pName, int pAmount);
    // Adds pDelta (negative to spend) without overflowing; the balance stays at 0 or above.
    static void AddCurrency(std::string_view pName, int pDelta);
};
