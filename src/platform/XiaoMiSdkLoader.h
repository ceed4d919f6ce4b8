#pragma once
// Carried by the preloaded object "Prefabs/XiaoMiSdk": on the XiaoMi channel it gives its
// object the XiaoMiSdkTool as the object is created, before the platform SDK manager looks for
// SDKs; on every other channel the object stays empty. So one program serves every channel.
#include "engine/core/Component.h"

class XiaoMiSdkLoader : public oto::Component {
  protected:
    void Awake() override;
};
