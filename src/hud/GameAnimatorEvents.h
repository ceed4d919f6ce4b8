#pragma once
// Sits on animated interface and model objects: their clips' "OnAnimEvents" events reach
// whoever set OnAnimEventAc, with the event's text.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/AnimationEventReceiver.h"

class GameAnimatorEvents : public oto::Component, public oto::AnimationEventReceiver {
  public:
    std::function<void(const std::string&)> OnAnimEventAc;

    void OnAnimEvents(const std::string& pKey);
    void OnAnimationEvent(const std::string& functionName, const std::string& stringParameter,
                          int intParameter) override;
};
