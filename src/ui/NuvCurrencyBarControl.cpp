/*
 * Keeps two numbers for a currency: m_ToValue, the balance aimed at, and m_CurValue, the amount on
 * display that trails it. AddCurrency finds a bar by name and AddValue moves the target and sets
 * the speed; Update then walks the display towards it frame by frame. Awake enters the bar in the
 * shared name map, where the first live bar keeps the name.
 */
#include "src/ui/NuvCurrencyBarControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "src/data/NuvKeys.h"

void NuvCurrencyBarControl::Fields(oto::FieldReader& r) {
    r("SelfName", SelfName)("CurrencyName", CurrencyName)("m_RecordInDic", m_RecordInDic);
    r("IconTrans", IconTrans)("ValueText", ValueText);
}

void NuvCurrencyBarControl::Awake() {
    auto it = ExistCurrencyBar.find(SelfName);
    if (it != ExistCurrencyBar.end() && it->second && it->second.get() != this) {
        oto::Debug::LogError("NuvCurrencyBarControl 已经存在名为[" + SelfName + "]的货币条");
    } else {
        // A name left behind by a bar that is gone is free again.
        ExistCurrencyBar[SelfName] = this;
    }
    // Both numbers start at the stored balance, so a new bar shows it at once without counting.
    m_ToValue = NuvKeys::GetCurrency(CurrencyName);
    m_CurValue = static_cast<double>(m_ToValue);
    ShowValue();
    AllLayers.clear();
    for (NuvUiLayer* layer : GetComponentsInChildren<NuvUiLayer>(true)) AllLayers.emplace_back(layer);
}

void NuvCurrencyBarControl::OnDestroy() {
    // Without m_RecordInDic the entry stays behind with a dead handle. GetCurrencyBar gives null
    // for it, and the next bar of that name takes it over in Awake.
    if (!m_RecordInDic) return;
    auto it = ExistCurrencyBar.find(SelfName);
    if (it != ExistCurrencyBar.end() && (it->second.get() == this || !it->second)) ExistCurrencyBar.erase(it);
}

NuvCurrencyBarControl* NuvCurrencyBarControl::GetCurrencyBar(const std::string& pName) {
    auto it = ExistCurrencyBar.find(pName);
    return it != ExistCurrencyBar.end() ? it->second.get() : nullptr;
}

bool NuvCurrencyBarControl::AddCurrency(const std::string& pName, int pValue, bool pSave,
                                        float pEffectDelay) {
    NuvCurrencyBarControl* bar = GetCurrencyBar(pName);
    if (bar == nullptr) {
        oto::Debug::LogError("货币增加失败： " + pName + "   " + std::to_string(pValue));
        return false;
    }
    bar->AddValue(pValue, pSave, pEffectDelay);
    return true;
}

void NuvCurrencyBarControl::AddValue(int pValue, bool pSave, float pEffectDelay) {
    // The sum is made in 64 bits and then clamped: 2147483000 + 1000 stops at 2147483647 instead
    // of overflowing, and 50 - 80 stops at 0. This also keeps the cast to int below in range.
    m_ToValue = std::clamp<std::int64_t>(m_ToValue + pValue, 0, kMaxValue);
    // The speed comes from the distance still to be shown. From 100 to 500 it is 400 / 0.8 = 500 a
    // second; adding 100 more when 300 is on display gives 300 / 0.8 = 375.
    m_AddSpeed = static_cast<float>(std::abs(static_cast<double>(m_ToValue) - m_CurValue) / kCountSeconds);
    m_TimeCount = oto::Time::time() + pEffectDelay;
    // Stores the whole target, not the increment, so amounts added earlier without pSave are saved
    // along with it.
    if (pSave) NuvKeys::SetCurrency(CurrencyName, static_cast<int>(m_ToValue));
}

void NuvCurrencyBarControl::Update() {
    const auto target = static_cast<double>(m_ToValue);
    if (m_CurValue == target || oto::Time::time() <= m_TimeCount) return;
    const double step = static_cast<double>(oto::Time::deltaTime()) * m_AddSpeed;
    // The min and max stop the last step exactly on the target, which lets the equality test above
    // end the count.
    m_CurValue =
        m_CurValue < target ? std::min(target, m_CurValue + step) : std::max(target, m_CurValue - step);
    ShowValue();
}

void NuvCurrencyBarControl::ShowValue() {
    if (oto::Text* text = ValueText.get()) text->SetText(std::to_string(shownValue()));
}

void NuvCurrencyBarControl::ShowAtTopLayer(int pLayer) {
    for (const auto& layer : AllLayers) {
        if (layer) layer->SetLayer(pLayer);
    }
}

void NuvCurrencyBarControl::HideAtLowLayer() {
    for (const auto& layer : AllLayers) {
        if (layer) layer->SetDefaultLayer();
    }
}

void NuvCurrencyBarControl::ResetStatics() {
    ExistCurrencyBar.clear();
}
