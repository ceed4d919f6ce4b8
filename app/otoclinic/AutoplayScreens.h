#pragma once
// How the autoplayer looks at the screens between levels, as a person waits for them: a screen
// has settled once its parts have stopped moving, fading, filling and counting (a spinning glow
// or a pulsing dot does not count as moving); the level-finished screen's dirt lies on its plate
// once the dropped pieces have come to rest there. Both read the screen, never act on it.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace NuvFramework {
class NuvPopupBase;
}

class AutoplayScreenWatch {
  public:
    // The screen must stay unchanged this long to count as settled.
    static constexpr float kStillSeconds = 0.3f;
    // A screen that keeps changing counts as settled this long after its first button (other
    // than the background) could be tapped.
    static constexpr float kSettleLimit = 4.0f;
    // A screen whose only button is its background counts as settled this long after that could
    // be tapped.
    static constexpr float kBackgroundLimit = 8.0f;
    // The dropped dirt must have rested this long.
    static constexpr float kDirtRestSeconds = 0.1f;

    // Call once a frame with the top screen, whether one of its buttons other than the
    // background can be tapped, and whether its background can. True once the screen has settled.
    bool Settled(NuvFramework::NuvPopupBase* pTop, bool pButtonTappable, bool pBackgroundTappable, float pNow);
    // Call once a frame: true once, on the frame the level-finished screen's dirt has come to
    // rest on the plate (never for a level without dirt, or another screen).
    bool DirtJustRested(NuvFramework::NuvPopupBase* pTop, float pNow);

  private:
    // What a person would see change: each part's place and size, fades, fills and texts.
    static std::vector<float> Look(NuvFramework::NuvPopupBase* pTop, std::string& pTexts);

    oto::Handle<NuvFramework::NuvPopupBase> m_Screen;
    std::vector<float> m_Look;
    std::string m_Texts;
    float m_StillSince = 0;
    float m_TappableSince = -1;
    float m_BackgroundSince = -1;

    oto::Handle<NuvFramework::NuvPopupBase> m_DirtScreen;
    std::vector<float> m_Dirt;
    float m_DirtStillSince = -1;
    bool m_DirtMoved = false;
    bool m_DirtShown = false;
};
