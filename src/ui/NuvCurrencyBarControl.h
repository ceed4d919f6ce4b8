#pragma once
// The coin bar: shows the balance of a currency and counts up (or down) to a new balance in
// 0.8 s, after an optional delay, whatever the amount. Bars register by name, so reward screens
// and purchases add coins with AddCurrency("Gold", ...) without holding the bar. The bar can be
// lifted above the popups while a reward screen runs (ShowAtTopLayer) and put back.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "src/ui/NuvUiLayer.h"

class NuvCurrencyBarControl : public oto::Component {
  public:
    static constexpr float kCountSeconds = 0.8f;
    static constexpr std::int64_t kMaxValue = 2147483647;

    static inline std::map<std::string, oto::Handle<NuvCurrencyBarControl>> ExistCurrencyBar;

    std::string SelfName;
    std::string CurrencyName = "Gold";
    bool m_RecordInDic = false;
    oto::Handle<oto::GameObject> IconTrans;
    oto::Handle<oto::Text> ValueText;
    double m_CurValue = 0;
    std::int64_t m_ToValue = 0;
    float m_AddSpeed = 200;
    float m_TimeCount = 0;
    std::vector<oto::Handle<NuvUiLayer>> AllLayers;

    // The bar registered under the name, or null.
    static NuvCurrencyBarControl* GetCurrencyBar(const std::string& pName);
    // Adds to the bar registered under the name; false (logged, nothing changed) without one.
    static bool AddCurrency(const std::string& pName, int pValue, bool pSave, float pEffectDelay);

    void AddValue(int pValue, bool pSave, float pEffectDelay);
    void ShowAtTopLayer(int pLayer);
    void HideAtLowLayer();
    [[nodiscard]] std::int64_t shownValue() const { return static_cast<std::int64_t>(m_CurValue); }

    static void ResetStatics();

    // Fields: SelfName, CurrencyName, m_RecordInDic, IconTrans, ValueText.
    void Fields(oto::FieldReader& r) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowValue();
};
