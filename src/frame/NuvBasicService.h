#pragma once
// The base of every basic service on the persistent root. The root calls InitService once,
// in component order, right after it created the preloaded objects.
#include "engine/core/Component.h"

namespace NuvFramework {

class NuvBasicService : public oto::Component {
public:
    virtual void InitService() {}
};

}  // namespace NuvFramework
