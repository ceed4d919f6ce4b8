/*
 * Scales the designed field of view by how much taller the screen is than the design, and applies
 * it when the screen size has changed.
 */
#include "src/ui/NuvCameraAdjuster.h"

#include "engine/device/Application.h"

void NuvCameraAdjuster::Fields(oto::FieldReader& r) {
    r("ScreenWidth", ScreenWidth)("ScreenHeight", ScreenHeight)("RecordFieldOfView", RecordFieldOfView);
    r("m_Camera", m_Camera);
}

float NuvCameraAdjuster::FieldOfViewFor(int w, int h) const {
    float x = ScreenHeight;
    if (w > 0 && ScreenWidth > 0) {
        const float ratio = static_cast<float>(h) / static_cast<float>(w);
        // For 1080 x 2400 the ratio is 2.22, x becomes about 1707 and 41 degrees grow to about
        // 51.2.
        if (ratio > ScreenHeight / ScreenWidth) x = ratio * ScreenWidth;
    }
    return RecordFieldOfView * x / ScreenHeight;
}

void NuvCameraAdjuster::Adjust() {
    const int w = oto::Screen::width();
    const int h = oto::Screen::height();
    if (w == CurWidth && h == CurHeight) return;
    if (!m_Camera) m_Camera = GetComponent<oto::Camera>();
    oto::Camera* camera = m_Camera.get();
    if (camera == nullptr) return;
    // The size is stored only once a camera is found, so a call without one can be repeated.
    CurWidth = w;
    CurHeight = h;
    camera->fieldOfView = FieldOfViewFor(w, h);
}
