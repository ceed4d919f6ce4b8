#pragma once
// What an animation clip's events call: every component on the animator's object that
// implements this gets each event of the clips the animator plays, with the event's function
// name and parameters, and answers the names it knows (say, "OnAnimEvents").
#include <string>

namespace oto {

class AnimationEventReceiver {
  public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& functionName, const std::string& stringParameter,
                                  int intParameter) = 0;
};

}  // namespace oto
