#pragma once
// The tool cabinet ("GameUnlockPopup"): every tool combination, in rows of three in the order
// they unlock, locked ones with the day that brings them. Choosing an available combination
// opens the strip of its three skins under its row, where the player picks the skin used in
// play or unlocks one with a rewarded video. Opened from the interface's tools button, and after
// an unlock with the unlock animation of the skin named by GameData::CurUnlockSkin (or by the
// queued request that opened it); the cabinet clears that hand-over.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/screens/GameInputLock.h"
#include "src/ui/NuvPopupBase.h"

class GameUnlockPopupHorList;

class GameUnlockPopup : public NuvFramework::NuvPopupBase {
  public:
    static constexpr const char* kPopupPath = "GameUnlockPopup";
    // The cabinet that follows an unlock opens before the day reward (-10).
    static constexpr int kUnlockOrder = -1;
    static constexpr const char* kCloseButton = "CloseBtn";
    static constexpr const char* kSkinPanel = "GameUnlockHorListSkins";
    static constexpr const char* kSpacer = "GameUnlockHorListEmpty";
    static constexpr const char* kNoneSelected = "NULL";
    static constexpr int kRowSize = 3;
    static constexpr float kSkinPanelHeight = 214.0f;
    static constexpr float kRevealSpeed = 750.0f;
    static constexpr float kPageAway = 1000.0f;

    // Where the cabinet was opened from, for analytics ("UserClick", "UnlockToolRv",
    // "UnlockFirstTool", "Lv_{n}_Get_Gift").
    static inline std::string FromPlace;

    // Layout.
    oto::Handle<oto::RectTransform> BottomTrans;
    oto::Handle<oto::RectTransform> ItemVerGroupTrans;
    oto::Handle<oto::RectTransform> PageUiRoot;
    std::vector<oto::Handle<oto::GameObject>> HideUis;
    oto::Handle<oto::ScrollRect> VerScroll;

    // Combination to its row.
    std::map<std::string, int, std::less<>> ToolRowDic;
    std::vector<oto::Handle<GameUnlockPopupHorList>> AllHorItems;
    oto::Handle<GameUnlockPopupHorList> CurHorList;
    oto::Handle<oto::RectTransform> m_SkinRectTrans;
    bool m_Init = false;
    float m_ShowSkinAnimTime = 0.3f;

    // The combinations in the order the cabinet shows them: by unlock level, table order kept
    // among equals.
    [[nodiscard]] static std::vector<std::string> SortedCombinations();
    // The unlock animation is running.
    [[nodiscard]] bool animating() const { return m_Animating; }

    void OnSelectToolItem(const std::string& pType);
    // A skin's video is playing: the cabinet may not close under it.
    void SetVideoPlaying(bool pPlaying);

    void ProcessStart() override;
    void ProcessShowFinished() override;
    void ShowPopAnim() override;
    void HidePopAnim() override;
    void ClosePopup() override;
    void ClickChildBtn(const std::string& pName) override;

    static void ResetStatics() { FromPlace.clear(); }

    // Fields: the layout above, and the popup base's.
    void Fields(oto::FieldReader& r) override;

  protected:
    void OnDestroy() override;

  private:
    void FitScrollView();
    void BuildRows();
    void SetSkinPanelHeight(float pHeight);
    oto::Co RevealSkins();
    oto::Co ShowUnlockAnim(std::string pComb, int pSkin);
    void UpdateClosable();

    bool m_Subscribed = false;
    bool m_Animating = false;
    bool m_VideoPlaying = false;
    bool m_Closing = false;
    bool m_Shown = false;
    oto::Tween m_PanelTween;
    oto::Coroutine m_Reveal;
    GameInputLock m_Input;
};
