#pragma once
// A short message that shows itself and goes away ("not enough coins", "the video is not
// ready"): one at a time, made from the template "NuvTipMessage" at the scene root. Its
// animator plays "play" and ends in "end", when the message destroys itself. Showing another
// message while one is up replaces the text and starts the animation over.
#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/ui/Text.h"

class NuvTipMessage : public oto::Component {
  public:
    static constexpr const char* kResourcePath = "NuvTipMessage";
    // Without an animator the message stays this long.
    static constexpr float kPlainSeconds = 2.0f;

    static inline oto::Handle<NuvTipMessage> m_Instance;

    oto::Handle<oto::Text> TipText;
    oto::Handle<oto::Animator> TipAnimator;

    static void Show(const std::string& pTxt);

    static void ResetStatics() { m_Instance = nullptr; }

    // Fields: TipText, TipAnimator.
    void Fields(oto::FieldReader& r) override;

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void Play(const std::string& pTxt);
    float m_ShownAt = 0;
};
