#pragma once
// A canvas group the game shows, hides and slides by name through the hub
// (NuvEvents::SetCanvasAlpha and the list and move commands); "AllCanvas" addresses them all.
// A fade that makes the group touchable makes it so when it completes; one that does not stops
// it taking touches at once. A slide in makes it touchable on arrival; a slide out stops it at
// once.
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math3D.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"

class NuvCanvasGroup : public oto::Component {
  public:
    static constexpr const char* kAllCanvas = "AllCanvas";

    std::string SelfName;
    oto::Handle<oto::CanvasGroup> SelfCanvas;  // its own when not set
    oto::Handle<oto::GameObject> MoveRoot;     // its own object when not set
    oto::Vector3 ShowPos{0, 0, 0};
    oto::Vector3 HidePos{0, 0, 0};
    oto::Ease ShowEase = oto::Ease::OutQuad;
    oto::Ease HideEase = oto::Ease::OutQuad;

    void SetCanvasAlpha(const std::string& pName, bool pRaycast, float pValue, float pAnimTime);
    void SetListCanvasAlpha(const std::vector<std::string>& pNames, bool pRaycast, float pValue,
                            float pAnimTime);
    void MoveCanvas(const std::string& pName, bool pShow, float pAnimTime);
    void MoveListCanvas(const std::vector<std::string>& pNames, bool pShow, float pAnimTime);

    // Fields: SelfName, SelfCanvas, MoveRoot, ShowPos, HidePos, ShowEase, HideEase.
    void Fields(oto::FieldReader& r) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    [[nodiscard]] bool Answers(const std::string& pName) const;
    [[nodiscard]] bool Listed(const std::vector<std::string>& pNames) const;
    oto::CanvasGroup* Group();
    oto::Transform* Root();
};
