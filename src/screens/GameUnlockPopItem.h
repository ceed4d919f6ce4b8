#pragma once
// One tool combination in the tool cabinet: its big icon and name on a card, a name tag that
// lights up while it is chosen, and a lock badge with the day that unlocks it. Tapping an
// available combination chooses it (the cabinet opens its skins); tapping a locked one shows
// for a moment on which day it unlocks. Items follow GameEvents::SelectToolItemAc.
//
// Each item publishes its own button name, "ToolItem_{combination}".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/math/Math3D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "src/ui/NuvCommButtonView.h"

namespace oto {
class Transform;
}

class GameUnlockPopItem : public NuvFramework::NuvCommButtonView {
  public:
    static constexpr const char* kPrefab = "GameUnlockPopItem";
    static constexpr const char* kButtonPrefix = "ToolItem_";
    // Shown when a combination has no icon of its own.
    static constexpr const char* kNoIcon = "UI/Rewards/icon_tool_unknown";
    static constexpr float kLockTipTime = 1.0f;
    static constexpr float kLockTipFade = 0.2f;
    static constexpr float kBadgeShrinkTime = 0.4f;

    // Layout.
    oto::Handle<oto::Image> IconImage;
    oto::Handle<oto::GameObject> SelectUi;
    oto::Handle<oto::Image> TagImage;
    oto::Handle<oto::Text> NameText;
    // [0] not chosen, [1] chosen.
    std::vector<std::shared_ptr<oto::Sprite>> TagBgSprites;
    std::vector<oto::Color> TagTextColors;
    // Inside the lock badge.
    oto::Handle<oto::Text> LockText;
    oto::Handle<oto::CanvasGroup> LockDaycanvas;
    oto::Handle<oto::Text> LockDayText;

    std::string SelfType;
    bool m_IsLocked = false;
    bool IsSelect = false;

    // An item for the combination under pParent; null (logged) without the template.
    static GameUnlockPopItem* Create(const std::string& pType, oto::Transform* pParent);

    void Init(const std::string& pType);
    // The cabinet's unlock animation: the item is chosen, and for a new combination (skin below
    // 2) its lock badge goes with a click.
    oto::Co ShowUnlockEffect(int pSkin);
    // Any choice in the cabinet; "NULL" chooses none.
    void OnSelectToolItem(const std::string& pType);

    void OnBtnClickEvent() override;

    // Fields: the layout above, and the common button's.
    void Fields(oto::FieldReader& r) override;

  protected:
    void ProcessDestroy() override;

  private:
    [[nodiscard]] oto::GameObject* LockBadge() const;
    void ShowSelected(bool pSelected);

    bool m_Subscribed = false;
    oto::Tween m_LockTipTween;
};
