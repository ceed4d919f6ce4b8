/*
 * Drives the blur strength of a camera with a single tween, from 0 to 1 or back, and separately
 * mixes random colours. Both transitions go through Run, so starting one replaces the other.
 */
#include "src/gameplay/GameCameraTransitionTool.h"

#include "engine/core/Random.h"
#include "engine/render/CameraBlur.h"
#include "engine/tween/TweenManager.h"

void GameCameraTransitionTool::Fields(oto::FieldReader& r) {
    r("BlurEffect", BlurEffect);
}

void GameCameraTransitionTool::Awake() {
    if (!BlurEffect) BlurEffect = GetComponent<oto::CameraBlur>();
}

void GameCameraTransitionTool::TransitionIn(float pTime) {
    Run(0.0f, 1.0f, pTime);
}

void GameCameraTransitionTool::TransitionOut(float pTime) {
    Run(1.0f, 0.0f, pTime);
}

void GameCameraTransitionTool::Run(float pFrom, float pTo, float pTime) {
    oto::CameraBlur* blur = BlurEffect.get();
    if (blur == nullptr) return;
    // Stops the running tween first; otherwise two would write the same value in turn. The new one
    // jumps to pFrom, even from halfway.
    m_Tween.Kill();
    blur->interpolation = pFrom;
    // The callback holds a handle and tests it, since the blur may be destroyed while the tween
    // runs.
    oto::Handle<oto::CameraBlur> handle = blur;
    m_Tween = oto::TweenManager::Value(pFrom, pTo, pTime, [handle](float v) {
                  if (handle) handle->interpolation = v;
              }).SetLink(blur);
}

oto::Color GameCameraTransitionTool::NiceColor() {
    oto::Color c{0, 0, 1, 1};
    if (oto::Random::value() > 0.33f) {
        c = {1, 0, 0, 1};
    } else if (oto::Random::value() > 0.5f) {
        c = {0, 1, 0, 1};
    }
    // Averaging keeps the lead: the chosen channel ends between 0.5 and 1, the other two between 0
    // and 0.5.
    c.r = (c.r + oto::Random::value()) / 2.0f;
    c.g = (c.g + oto::Random::value()) / 2.0f;
    c.b = (c.b + oto::Random::value()) / 2.0f;
    return c;
}
