#include "AutoplayScreens.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/screens/GameFinshedPopup.h"
#include "src/ui/NuvPopupBase.h"

namespace {

// Changes smaller than these are not seen: half a pixel, a hundredth of a fade or a fill.
constexpr float kPlaceTolerance = 0.5f;
constexpr float kAmountTolerance = 0.01f;
// The dirt is at rest when no piece moves more than this from frame to frame.
constexpr float kDirtTolerance = 0.001f;

bool Same(const std::vector<float>& pA, const std::vector<float>& pB, float pPlace, float pAmount) {
    if (pA.size() != pB.size()) return false;
    // Entries alternate: places (x, y, z, scale) come in fours, then amounts, tagged by a leading
    // kind; see Look.
    for (size_t i = 0; i + 1 < pA.size(); i += 2) {
        if (pA[i] != pB[i]) return false;
        const float tolerance = pA[i] == 0 ? pPlace : pAmount;
        if (std::fabs(pA[i + 1] - pB[i + 1]) > tolerance) return false;
    }
    return true;
}

}  // namespace

std::vector<float> AutoplayScreenWatch::Look(NuvFramework::NuvPopupBase* pTop, std::string& pTexts) {
    std::vector<float> look;
    pTexts.clear();
    oto::GameObject* root = pTop->gameObject();
    // Places and sizes: the middle of each part and its scale. A part turning about its own
    // middle (a spinning glow) keeps both.
    for (oto::RectTransform* r : root->GetComponentsInChildren<oto::RectTransform>()) {
        oto::Vector3 corners[4];
        r->GetWorldCorners(corners);
        const float values[] = {(corners[0].x + corners[1].x + corners[2].x + corners[3].x) * 0.25f,
                                (corners[0].y + corners[1].y + corners[2].y + corners[3].y) * 0.25f,
                                r->transform()->lossyScale().x * 100.0f, r->transform()->lossyScale().y * 100.0f};
        for (float v : values) look.insert(look.end(), {0.0f, v});
    }
    for (oto::CanvasGroup* g : root->GetComponentsInChildren<oto::CanvasGroup>()) look.insert(look.end(), {1.0f, g->alpha});
    for (oto::Image* i : root->GetComponentsInChildren<oto::Image>()) look.insert(look.end(), {1.0f, i->fillAmount()});
    for (oto::Text* t : root->GetComponentsInChildren<oto::Text>()) {
        pTexts += t->text();
        pTexts += '\n';
    }
    return look;
}

bool AutoplayScreenWatch::Settled(NuvFramework::NuvPopupBase* pTop, bool pButtonTappable, bool pBackgroundTappable,
                                  float pNow) {
    if (pTop == nullptr) {
        m_Screen = nullptr;
        return false;
    }
    std::string texts;
    std::vector<float> look = Look(pTop, texts);
    if (m_Screen.get() != pTop) {
        m_Screen = pTop;
        m_TappableSince = -1;
        m_BackgroundSince = -1;
        m_StillSince = pNow;
    } else if (!Same(look, m_Look, kPlaceTolerance, kAmountTolerance) || texts != m_Texts) {
        m_StillSince = pNow;
    }
    m_Look = std::move(look);
    m_Texts = std::move(texts);
    if (!pBackgroundTappable) {
        m_BackgroundSince = -1;
    } else if (m_BackgroundSince < 0) {
        m_BackgroundSince = pNow;
    }
    if (!pButtonTappable) {
        m_TappableSince = -1;
        return m_BackgroundSince >= 0 && pNow - m_BackgroundSince >= kBackgroundLimit;
    }
    if (m_TappableSince < 0) m_TappableSince = pNow;
    return pNow - m_StillSince >= kStillSeconds || pNow - m_TappableSince >= kSettleLimit;
}

bool AutoplayScreenWatch::DirtJustRested(NuvFramework::NuvPopupBase* pTop, float pNow) {
    auto* finished = dynamic_cast<GameFinshedPopup*>(pTop);
    if (finished == nullptr) return false;
    if (m_DirtScreen.get() != finished) {
        m_DirtScreen = finished;
        m_Dirt.clear();
        m_DirtStillSince = -1;
        m_DirtMoved = false;
        m_DirtShown = false;
    }
    if (m_DirtShown) return false;
    std::vector<float> dirt;
    for (const auto& [combination, pieces] : finished->FinshedShowTools) {
        for (const oto::Handle<oto::GameObject>& piece : pieces) {
            // A piece gone (into the bin) means the dirt has left the plate.
            if (!piece) {
                m_DirtShown = !dirt.empty() || !m_Dirt.empty();
                return false;
            }
            const oto::Vector3 p = piece->transform()->localPosition();
            dirt.insert(dirt.end(), {0.0f, p.x, 0.0f, p.y, 0.0f, p.z});
        }
    }
    if (dirt.empty()) return false;
    // The pieces wait above the plate, drop onto it and rest: a rest counts once they have moved.
    if (!Same(dirt, m_Dirt, kDirtTolerance, kDirtTolerance)) {
        if (!m_Dirt.empty()) m_DirtMoved = true;
        m_DirtStillSince = pNow;
    }
    m_Dirt = std::move(dirt);
    if (!m_DirtMoved || pNow - m_DirtStillSince < kDirtRestSeconds) return false;
    m_DirtShown = true;
    return true;
}
