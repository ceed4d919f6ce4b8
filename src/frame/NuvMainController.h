#pragma once
// The persistent root's controller: loads the game data, creates the configured preloaded
// objects under the root, and initialises the basic services beside it. One per process.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/frame/NuvBasicService.h"

namespace NuvFramework {

class NuvMainController : public oto::Component {
public:
    static constexpr const char* firstFlowKey = "firtFlowFinished";

    static NuvMainController* Instance() { return s_Instance.get(); }

    std::vector<NuvBasicService*> AllBasicServices;

    [[nodiscard]] static int firtFlowStep();
    static void SetFirtFlowStep(int step);
    [[nodiscard]] static bool firstFlowFinished() { return firtFlowStep() > 3; }

protected:
    void Awake() override;

private:
    void InitPreloadPrefabs();
    void InitServices();

    static inline oto::Handle<NuvMainController> s_Instance;
};

}  // namespace NuvFramework
