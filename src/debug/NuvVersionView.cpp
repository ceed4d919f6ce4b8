/*
 * Fills the version labels. One component writes the app version at start; the other blanks its
 * label and measures each pointer press against the time of the previous one, until a long enough
 * run puts the build details there. The count, the last press time and the pressed flag carry the
 * run from press to press.
 */
#include "src/debug/NuvVersionView.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "src/frame/ExtensionMethods.h"
#include "src/frame/GlobalSettingData.h"

void NuvVersionText::Fields(oto::FieldReader& r) {
    r("VersionText", VersionText);
}

void NuvVersionText::Start() {
    oto::Text* text = VersionText ? VersionText.get() : GetComponent<oto::Text>();
    if (text != nullptr) text->SetText("v " + oto::Application::version());
}

void NuvVersionView::Fields(oto::FieldReader& r) {
    r("TapCount", TapCount)("DurationCount", DurationCount)("VersionText", VersionText);
}

oto::Text* NuvVersionView::Label() {
    return VersionText ? VersionText.get() : GetComponent<oto::Text>();
}

void NuvVersionView::Start() {
    if (oto::Text* text = Label()) text->SetText("");
}

std::string NuvVersionView::DetailText() {
    auto& settings = NuvFramework::GlobalSettingData::Instance();
    const MultiPlatformType channel = settings.CurPlatformType();
    const auto* item = settings.CurPlatform();
    // With no selected channel entry the build number shows as 0.
    const int build = item != nullptr ? item->bundleVersionCode : 0;
    return "v" + oto::Application::version() + " build" + std::to_string(build) + " " +
           ExtensionMethods::GetVersionPlatform(channel) + " " + settings.CurChanelId();
}

void NuvVersionView::OnPointerDown(oto::PointerEventData& /*data*/) {
    Press(oto::Time::realtimeSinceStartup());
}

void NuvVersionView::Press(float pNow) {
    oto::Debug::Log("NuvVersionView " + std::to_string(m_Count));
    // The flag keeps the very first press from being measured against the initial time of 0.
    if (m_Pressed && pNow - m_TimeCount < DurationCount) {
        ++m_Count;
        // The first press of a run counts 0, so with TapCount 7 the count reaches 8, the first
        // value above it, on press nine.
        if (m_Count > TapCount) {
            if (oto::Text* text = Label()) text->SetText(DetailText());
        }
    } else {
        m_Count = 0;
    }
    m_Pressed = true;
    // Stored on every press, so the limit applies to each gap and not to the whole run.
    m_TimeCount = pNow;
}
