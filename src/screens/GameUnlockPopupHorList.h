#pragma once
// One row of the tool cabinet ("GameUnlockHorList"): up to three combination items on a shelf,
// and under them the strip with the three skins of the row's chosen combination. The strip
// hangs below the row, over the room that the cabinet's skin panel makes in the list, and
// unfolds as that panel grows.
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

class GameUnlockPopItem;
class GameUnlockPopSkin;

class GameUnlockPopupHorList : public oto::Component {
  public:
    static constexpr const char* kPrefab = "GameUnlockHorList";
    static constexpr float kSkinHeight = 260.0f;

    // Layout.
    oto::Handle<oto::GameObject> ToolParent;
    oto::Handle<oto::RectTransform> SkinRootRect;
    oto::Handle<oto::GameObject> SkinParent;
    // Points up from the strip at the chosen item.
    oto::Handle<oto::RectTransform> SkinArrow;

    // The combination whose skins the row shows; empty when none.
    std::string SelfTool;
    std::vector<oto::Handle<GameUnlockPopItem>> AllTools;
    std::vector<oto::Handle<GameUnlockPopSkin>> AllSkins;

    // A row under pParent; null (logged) without the template.
    static GameUnlockPopupHorList* Create(oto::Transform* pParent);

    GameUnlockPopItem* CreateTool(const std::string& pType);
    [[nodiscard]] GameUnlockPopItem* FindTool(const std::string& pType) const;
    [[nodiscard]] GameUnlockPopSkin* FindSkin(const std::string& pType, int pIndex) const;
    // Shows the three skins of pType: the strip unfolds over pAnimTime when pShowAnim, else at once.
    void ShowSkins(const std::string& pType, float pAnimTime, bool pShowAnim);
    void HideSkins();

    // Fields: the layout above.
    void Fields(oto::FieldReader& r) override;

  protected:
    void Awake() override;

  private:
    void SetSkinHeight(float pHeight);
    void ClearSkins();

    oto::Tween m_HeightTween;
};
