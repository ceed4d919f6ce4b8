#pragma once
// The version labels.
//   NuvVersionText  shows "v {version}" once it starts.
//   NuvVersionView  a label that starts empty and, after an unbroken series of quick presses
//                   (each within DurationCount of the one before), shows the build details:
//                   "v{version} build{bundleVersionCode} {channel's version label} {channel id}".
//                   With the defaults that is the ninth press.
#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Text.h"

class NuvVersionText : public oto::Component {
  public:
    oto::Handle<oto::Text> VersionText;  // its own text when not set
    void Fields(oto::FieldReader& r) override;

  protected:
    void Start() override;
};

class NuvVersionView : public oto::Component, public oto::IPointerDownHandler {
  public:
    int TapCount = 7;
    float DurationCount = 0.6f;
    oto::Handle<oto::Text> VersionText;  // its own text when not set

    void OnPointerDown(oto::PointerEventData& data) override;
    // One press at `pNow` seconds (real time).
    void Press(float pNow);
    [[nodiscard]] int count() const { return m_Count; }
    [[nodiscard]] static std::string DetailText();
    void Fields(oto::FieldReader& r) override;

  protected:
    void Start() override;

  private:
    [[nodiscard]] oto::Text* Label();
    int m_Count = 0;
    float m_TimeCount = 0;
    bool m_Pressed = false;
};
