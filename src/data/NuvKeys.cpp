/*
 * Keeps currency balances in the player prefs, one integer per currency name, clamping to 0 on
 * both read and write.
 */
#include "src/data/NuvKeys.h"

#include <algorithm>
#include <limits>

#include "engine/device/PlayerPrefs.h"

std::string NuvKeys::GetCurrencyKey(std::string_view pName) {
    return "ComCurrencyAmount_" + std::string(pName);
}

int NuvKeys::GetCurrency(std::string_view pName) {
    return std::max(0, oto::PlayerPrefs::GetInt(GetCurrencyKey(pName), 0));
}

void NuvKeys::SetCurrency(std::string_view pName, int pAmount) {
    oto::PlayerPrefs::SetInt(GetCurrencyKey(pName), std::max(0, pAmount));
}

void NuvKeys::AddCurrency(std::string_view pName, int pDelta) {
    // Added in 64 bits: 2147483647 + 1 would overflow an int, but here it is clamped to
    // 2147483647.
    const long long sum = static_cast<long long>(GetCurrency(pName)) + pDelta;
    SetCurrency(pName, static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max())));
}
