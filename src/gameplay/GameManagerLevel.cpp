// Level preparation and the start sequence: light, patient, tool order, tool handlers and icons.
#include <algorithm>
#include <cstdio>

#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/ads/NuvAdsManager.h"
#include "src/analytics/GameAnalysicTool.h"
#include "src/analytics/NuvAnalysisManager.h"
#include "src/data/GameConfig.h"
#include "src/data/GameData.h"
#include "src/frame/NuvEvents.h"
#include "src/gameplay/GameManager.h"
#include "src/hud/GameToolUiHandler.h"
#include "src/hud/GameUiControl.h"
#include "src/tools/GameToolHandler.h"

using oto::NextFrame;
using oto::WaitForEndOfFrame;
using oto::WaitForSeconds;

namespace {

// Prepares a level, then runs its opening. Preparation goes from PrepareStartGame through
// OnSelectLevelEvent to InitGameDefault, which resets light, patient, camera and indexes and fills
// m_CurGld and CombList. StartGame depends on those two: it builds handlers, obstacles and icons
// from them, moves the camera to the outer ear or into the canal, shows the first tool and sets
// curStatus to Play. Each preparation raises m_LevelSerial, and StartGame compares its own copy
// after each wait, so a replaced level's sequence ends early.
void SetActive(const oto::Handle<oto::GameObject>& pObject, bool pActive) {
    if (pObject) pObject->SetActive(pActive);
}

void SetGroupAlpha(const oto::Handle<oto::GameObject>& pObject, float pAlpha) {
    if (!pObject) return;
    if (auto* group = pObject->GetComponent<oto::CanvasGroup>()) group->SetAlpha(pAlpha);
}

}  // namespace

oto::Co GameManager::PrepareStartGame() {
    SendEventByDic("Game_start", {{"Count", std::to_string(GameData::SessionNum())}});
    FuScAdsTime = static_cast<float>(FullScreenAdsDuration);
    CurPlayLevel = GameData::Instance().GameCurLevel();
    // This call may raise CurPlayLevel to 1, so the lines below work with the corrected level.
    OnSelectLevelEvent(CurPlayLevel);
    if (m_MainCam) m_MainCam->fieldOfView = m_OutCamView;

    if (NuvAds::NuvAdsManager* ads = NuvAds::NuvAdsManager::Instance()) {
        // The banner starts one level later than the feed ads because this test is strict and the
        // one for EnableFeedAds is not. With m_AdEnableLevel 3, level 3 has feed ads but no
        // banner, and level 4 has both.
        ads->ShouldShowBanner = m_AdEnableLevel < CurPlayLevel;
        ads->EnableFullScreenAd = true;
        ads->EnableRv = true;
        ads->EnableFeedAds = CurPlayLevel >= m_AdEnableLevel;
    }
    EnableAutoPop = true;
    ShowShopCanvases(CurPlayLevel);
    if (m_AdEnableLevel < CurPlayLevel)
        GameAnalysicTool::SendRequesetBannerEvent("Level_" + std::to_string(m_AdEnableLevel));

    GameData& data = GameData::Instance();
    // The loop walks a copy, so a change to UnlockedModels during CreateModel cannot invalidate
    // the iteration.
    const std::vector<ModelGld> unlocked = data.UnlockedModels;
    for (const ModelGld& model : unlocked) {
        if (model.IsSelect) data.CreateModel(model, false);
    }

    co_await WaitForEndOfFrame{};
    if (UiControl) UiControl->UpdateUnlockUis();
    curStatus = GameStatus::Prepare;
    SendEvent("WaitForTapStart");
}

void GameManager::ShowShopCanvases(int pLevel) {
    // Both shops are hidden on level 1 and shown from level 2 on.
    const bool shown = pLevel > 1;
    NuvEvents::SetCanvasAlpha(SceneShopKey, shown, shown ? 1.0f : 0.0f, 0.2f);
    NuvEvents::SetCanvasAlpha(ToolShopKey, shown, shown ? 1.0f : 0.0f, 0.2f);
}

void GameManager::OnSelectLevelEvent(int pLevel) {
    // Clamped before it is stored, so a level of 0 or less is saved and played as level 1.
    // InitGameDefault runs last because it reads CurPlayLevel for the light, the patient and the
    // level data.
    CurPlayLevel = std::max(1, pLevel);
    GameData::Instance().SetGameCurLevel(CurPlayLevel);
    SetPagePlace("Level{0}_Pre_Level", CurPlayLevel);
    m_CamEulrToY = 0;
    curStatus = GameStatus::Prepare;
    if (CamRotateRoot) CamRotateRoot->SetLocalRotation(oto::Quaternion(1, 0, 0, 0));
    ShowShopCanvases(CurPlayLevel);
    if (NuvAds::NuvAdsManager* ads = NuvAds::NuvAdsManager::Instance())
        ads->ShouldShowBanner = m_AdEnableLevel < CurPlayLevel;
    InitGameDefault();
}

// The first three levels are fixed: normal, whatever came before, dark. Later levels draw from the
// bag without putting back, so the four draws from a fresh bag give two normal and two dark in
// random order. For example, drawing index 1 from the fresh bag gives Dark and leaves Normal,
// Normal, Dark. The bag is the caller's and must persist between levels for this balance to hold.
LightType GameManager::ChooseLightType(int pLevel, LightType pPrevious, std::vector<LightType>& pBag) {
    if (pLevel == 1) return LightType::Normal;
    if (pLevel == 2) return pPrevious;
    if (pLevel == 3) return LightType::Dark;
    if (pBag.empty()) pBag = {LightType::Normal, LightType::Dark, LightType::Normal, LightType::Dark};
    const int at = oto::Random::Range(0, static_cast<int>(pBag.size()));
    const LightType chosen = pBag[static_cast<std::size_t>(at)];
    pBag.erase(pBag.begin() + at);
    return chosen;
}

void GameManager::InitGameDefault() {
    // Sequences of the level being replaced stop at their next step.
    ++m_LevelSerial;
    SetActive(SkipRvImage, false);
    if (UiControl) SetActive(UiControl->UnlockModelRoot, true);

    CurLightType = ChooseLightType(CurPlayLevel, CurLightType, m_RandomLightTypes);
    oto::Debug::Log("当前场景光照 " + std::string(LightTypeName(CurLightType)));
    // Entry 0 serves every light but the normal one and entry 1 the normal one, so with both
    // present exactly one is on. CurLightType must be chosen before this.
    if (!LightInEars.empty()) SetActive(LightInEars[0], CurLightType != LightType::Normal);
    if (LightInEars.size() > 1) SetActive(LightInEars[1], CurLightType == LightType::Normal);

    if (UiControl) UiControl->UpdateMainLeveItems();
    NuvEvents::SetCanvasAlpha("Gold", true, 1.0f, 0.2f);
    StopHandTipAnim();

    // Puts back the outer view of the ear, the reverse of the swap that MoveCameraInEar makes.
    SetActive(EarInModel, false);
    SetActive(EarOutMode, true);
    NuvEvents::SetCanvasAlpha(StartPanelKey, true, 1.0f, 0.2f);
    NuvEvents::SetCanvasAlpha(ScenePanelKey, false, 0.0f, 0.2f);
    // Works although the model was just switched off, because the renderer search includes
    // inactive children. Passing false lets a suffix left by the previous level be exchanged, also
    // when returning to normal light.
    SetMatsByLight(EarInModel.get(), false);
    CreateCustomPlayer(false);

    PlaceCamera(m_CamRootDefaultPos, m_CamDefaultEulr);
    if (m_MainCam) m_MainCam->fieldOfView = m_OutCamView;

    m_CurGld = GameData::Instance().GetGldByLevel(CurPlayLevel);
    GameData::Instance().SetCurDay(m_CurGld->Group);
    // The order is settled here, but handlers are made only in StartGame. Until then AllTools
    // still holds the previous level's entries.
    CombList = OrderCombinations(*m_CurGld);

    m_CombIndex = m_ToolUiIndex = m_ToolIndex = 0;
    ProcessToolEffect = false;
    FirstToolFinished = false;
    SetGroupAlpha(ToolUiParentCanvas, 0.0f);
    curStatus = GameStatus::Prepare;
    StopHandTipAnim();

    // The tools are destroyed but the map keeps its entries; CreateToolsAndObstacle clears it when
    // the next start builds new handlers.
    for (auto& [key, tools] : AllTools) {
        for (auto& tool : tools) {
            if (tool) tool->DestroyTool();
        }
    }
}

// Swaps each material for the one in _ForLight whose name ends in the suffix of the current light.
// With pIgnoreNormal the suffix is appended and normal light changes nothing; without it the part
// after the last underscore is replaced.
void GameManager::SetMatsByLight(oto::GameObject* pModel, bool pIgnoreNormal) {
    if (pModel == nullptr) return;
    if (pIgnoreNormal && CurLightType == LightType::Normal) return;
    const std::string suffix(LightTypeSuffix(CurLightType));
    for (oto::Renderer* renderer : pModel->GetComponentsInChildren<oto::Renderer>(true)) {
        std::vector<std::shared_ptr<oto::Material>> materials = renderer->sharedMaterials();
        bool changed = false;
        for (auto& material : materials) {
            // A name that already contains the suffix is left alone, so a repeated call does not
            // append it twice.
            if (!material || material->name.find(suffix) != std::string::npos) continue;
            std::string name;
            if (pIgnoreNormal) {
                name = material->name + "_" + suffix;
            } else {
                // The underscore itself is kept. With suffix "New", "Skin_Old" becomes "Skin_New",
                // while a name without an underscore becomes just "New".
                const auto cut = material->name.rfind('_');
                name =
                    (cut == std::string::npos ? std::string() : material->name.substr(0, cut + 1)) + suffix;
            }
            // When no such material loads, the present one stays in its slot.
            if (auto replacement = oto::Material::Load("_ForLight/" + name)) {
                material = replacement;
                changed = true;
            }
        }
        // The loop edits a local list, so it has to be handed back to the renderer; renderers with
        // no replaced material are not touched.
        if (changed) renderer->SetSharedMaterials(std::move(materials));
    }
}

bool GameManager::IsVipLevel(int pLevel, int pOffset) {
    // True for every fifth level counted from the offset: offset 3 gives 3, 8, 13. Levels below
    // the offset can match too, since -5 % 5 is also 0.
    return (pLevel - pOffset) % 5 == 0;
}

void GameManager::StopVipParticles() {
    if (!UiControl) return;
    for (auto& particle : UiControl->VipMoneyParticles) {
        if (!particle) continue;
        particle->Stop();
        particle->gameObject()->SetActive(false);
    }
}

void GameManager::CreateCustomPlayer(bool pForceNotVip) {
    // The patient is the model this manager created; its animator sits on the model's root.
    if (m_PlayerModel) oto::Destroy(m_PlayerModel.get());
    // Both handles are cleared before loading, so a failed load below leaves no patient rather
    // than a reference to the destroyed one.
    m_PlayerModel = nullptr;
    PlayerAnim = nullptr;

    const float u = oto::Random::value();
    // The upper bound is exclusive, so k runs from 1 to 5. With u at 0.7 and k at 3 the path
    // becomes "female_suite_003".
    const int k = oto::Random::Range(1, 6);
    char ordinary[32];
    std::snprintf(ordinary, sizeof(ordinary), "%s_%03d", u > 0.5f ? "female_suite" : "male_suite", k);
    std::string path = ordinary;

    const bool vipLevel = IsVipLevel(CurPlayLevel, m_VipOffsetLv);
    NuvAds::NuvAdsManager* ads = NuvAds::NuvAdsManager::Instance();
    const bool rvReady = ads != nullptr && ads->IsRvReady();
    if (vipLevel && !pForceNotVip && !rvReady) SendEvent("VipRvNotReady");
    GameData& data = GameData::Instance();
    GameUiControl* ui = UiControl.get();
    // The VIP offer needs all three: a VIP level, no forced refusal, and IsRvReady answering true.
    // Otherwise the offer's panel and particles are hidden, the start button's UI returns and the
    // ordinary path chosen above stays in force.
    if (!vipLevel || pForceNotVip || !rvReady) {
        StopVipParticles();
        if (ui != nullptr) {
            SetActive(ui->VipAbandonUi, false);
            if (ui->VipPanelAnim) ui->VipPanelAnim->gameObject()->SetActive(false);
            SetActive(ui->StartUi, true);
        }
        NuvEvents::SetCanvasAlpha("DayCanvas", false, 1.0f, 0.2f);
        // Cleared so that an amount offered on an earlier VIP level is not carried into this one.
        data.VipRewardValue = 0;
    } else {
        const float v = oto::Random::value();
        if (ui != nullptr && ui->VipPanelAnim) {
            ui->VipPanelAnim->gameObject()->SetActive(true);
            ui->VipPanelAnim->SetInteger("CurStatus", 1);
        }
        if (ui != nullptr) SetActive(ui->StartUi, false);
        NuvEvents::SetCanvasAlpha("DayCanvas", false, 0.0f, 0.2f);
        if (ui != nullptr) {
            for (auto& particle : ui->VipMoneyParticles) {
                if (!particle) continue;
                particle->gameObject()->SetActive(true);
                particle->Play();
            }
            SetActive(ui->VipAbandonUi, false);
        }
        // The offer is based on the level before this one: level 8 looks at 7, and level 1 at
        // itself. The inner max keeps the upper bound from falling below the lower one, which
        // std::clamp requires.
        const int previous = std::clamp(CurPlayLevel - 1, 1, std::max(1, data.MaxLevel()));
        int reward = data.GetLevelRewrad(previous);
        // Zero counts as no reward recorded. The level's configured GoldReward is used instead and
        // stored, so it is on record for this level from then on.
        if (reward == 0) {
            reward = data.GetGldByLevel(previous)->GoldReward;
            data.AddLevelReward(previous, reward);
        }
        // The offer is five times the earlier reward: 40 gives 200, shown as "+$200".
        data.VipRewardValue = 5 * reward;
        if (ui != nullptr && ui->VipRewardText)
            ui->VipRewardText->SetText("+$" + std::to_string(data.VipRewardValue));
        path = v > 0.5f ? "female_suite_vip" : "male_suite_vip";
    }

    auto prefab = oto::Prefab::Load(path);
    if (!prefab) {
        oto::Debug::LogError("GameManager -> CreateCustomPlayer: no patient model " + path);
        return;
    }
    oto::GameObject* model = oto::Instantiate(prefab, nullptr);
    if (model == nullptr) return;
    m_PlayerModel = model;
    model->transform()->SetLocalPosition({0.15f, 0.81f, 6.33f});
    model->transform()->SetLocalEulerAngles({0, -17.16f, 0});
    PlayerAnim = model->GetComponentInChildren<oto::Animator>(true);
    // The named controller replaces the one on the prefab; with an empty name or a failed load the
    // model keeps its own.
    if (PlayerAnim && !AnimController.empty()) {
        if (auto controller = oto::AnimatorController::Load(AnimController)) {
            PlayerAnim->SetRuntimeAnimatorController(controller);
        }
    }
}

// Puts combinations whose first tool works on the ear ahead of the others, each group keeping its
// order from the level data. If A and C start inside and B on the ear, A, B, C becomes B, A, C.
// Only the first tool decides, and an empty list counts as inside. This lets the camera enter the
// canal once, with the inside combinations following.
std::vector<std::string> GameManager::OrderCombinations(const LevelGld& pGld) {
    std::vector<std::string> outer;
    std::vector<std::string> inner;
    for (const auto& [key, tools] : pGld.AllTools) {
        // A combination keys its tools: a second column naming it again would play its tools twice
        // from one list.
        if (std::find(outer.begin(), outer.end(), key) != outer.end() ||
            std::find(inner.begin(), inner.end(), key) != inner.end()) {
            oto::Debug::LogWarning("GameManager -> level " + std::to_string(pGld.Level) + " names " + key +
                                   " twice");
            continue;
        }
        if (!tools.empty() && IsOnEar(tools.front())) {
            outer.push_back(key);
        } else {
            inner.push_back(key);
        }
    }
    outer.insert(outer.end(), inner.begin(), inner.end());
    return outer;
}

std::vector<float> GameManager::MakeObsDepthList(const LevelGld& pGld) {
    // Counts tools of the three types over all combinations. Exactly one gives a single depth in
    // the middle range; any other count, zero included, gives two depths, the first between -74.6
    // and -74.0 and the second between -76.5 and -76.0.
    int count = 0;
    for (const auto& [key, tools] : pGld.AllTools) {
        count += static_cast<int>(std::count_if(tools.begin(), tools.end(), [](ToolType t) {
            return t == ToolType::Spoon || t == ToolType::Swab || t == ToolType::NeedleInEar;
        }));
    }
    const float one = oto::Random::Range(-76.0f, -74.5f);
    if (count == 1) return {one};
    return {oto::Random::Range(-74.6f, -74.0f), oto::Random::Range(-76.5f, -76.0f)};
}

// Hands out depths from the front, each once, and remembers the last. With -74.3 and -76.2 in the
// list, the third call has nothing left and returns -76.2 again.
float GameManager::TakeObsDepth() {
    if (ObsDepthList.empty()) {
        oto::Debug::LogWarning(
            "GameManager -> TakeObsDepth: more canal groups than depths, the last depth is used again");
        return m_LastObsDepth;
    }
    m_LastObsDepth = ObsDepthList.front();
    ObsDepthList.erase(ObsDepthList.begin());
    return m_LastObsDepth;
}

void GameManager::CreateToolsAndObstacle() {
    AllTools.clear();
    if (!m_CurGld) {
        oto::Debug::LogError("GameManager -> CreateToolsAndObstacle: no level prepared");
        // An empty CombList lets StartGame run on without tools and finish the level through
        // ProcessToolFinished.
        CombList.clear();
        return;
    }
    // Drawn before any handler exists, so TakeObsDepth already has this level's values while
    // InitObstacles runs.
    ObsDepthList = MakeObsDepthList(*m_CurGld);
    // The canal's obstacles are seated on its wall by rays, which meet only active colliders: the
    // canal model is shown while they are made, and hidden again until the camera moves in.
    const bool canalShown = EarInModel && EarInModel->activeSelf();
    if (EarInModel && !canalShown) EarInModel->SetActive(true);
    GameHandlerSpoon.clear();
    thronsColorList.clear();
    for (const std::string& key : CombList) {
        // The entry is created even if the level data has no list for the key. It then stays
        // empty, and the clean-up below drops the combination.
        auto& handlers = AllTools[key];
        const LevelGld::ToolList* tools = m_CurGld->FindComb(key);
        if (tools == nullptr) continue;
        for (ToolType type : *tools) {
            GameToolHandler* handler = GameToolHandler::Create(type, ToolsParent.get());
            if (handler == nullptr) {
                oto::Debug::LogError("GameManager -> CreateToolsAndObstacle: no tool " +
                                     std::string(ToolTypeName(type)) + ", the level goes on without it");
                continue;
            }
            handler->InitObstacles(*m_CurGld);
            handlers.emplace_back(handler);
        }
    }
    if (EarInModel && !canalShown) EarInModel->SetActive(false);
    // A combination none of whose tools could be made is left out, so the sequence never waits
    // on a tool that does not exist.
    std::erase_if(CombList, [this](const std::string& key) {
        // Only keys with at least one handler stay. The key leaves AllTools and CombList together,
        // so the two agree for the index lookups in ToolAt.
        if (!AllTools[key].empty()) return false;
        oto::Debug::LogError("GameManager -> CreateToolsAndObstacle: combination " + key +
                             " has no tool, skipped");
        AllTools.erase(key);
        return true;
    });
    // Icons come after the clean-up, so icon positions follow the combinations that really remain.
    InitTopToolUis();
}

// Replaces the icon row. With UseFullToolUis it holds all combinations in playing order and is
// indexed by m_ToolUiIndex; otherwise it holds the current combination and is indexed by
// m_ToolIndex. For combinations of 2 and 3 tools that means 5 icons or 2.
void GameManager::InitTopToolUis() {
    for (auto& icon : CurCombUiHandlers) {
        if (icon) oto::Destroy(icon->gameObject());
    }
    CurCombUiHandlers.clear();
    oto::Transform* parent = ToolUiParentCanvas ? ToolUiParentCanvas->transform() : nullptr;
    auto addIcons = [&](const std::string& key) {
        auto it = AllTools.find(key);
        if (it == AllTools.end()) return;
        for (auto& tool : it->second) {
            if (!tool) continue;
            if (GameToolUiHandler* icon = GameToolUiHandler::Create(tool->CurTool, parent)) {
                CurCombUiHandlers.emplace_back(icon);
            }
        }
    };
    if (UseFullToolUis) {
        for (const std::string& key : CombList) addIcons(key);
    } else if (m_CombIndex < static_cast<int>(CombList.size())) {
        addIcons(CombList[static_cast<std::size_t>(m_CombIndex)]);
    }
}

// Besides comparing, this turns UI input back on when the level has changed, because the caller
// then quits and does not reach its own end. Call it after each wait and return at once on true.
bool GameManager::IsStale(int pSerial) {
    if (pSerial == m_LevelSerial) return false;
    SetUiInput(true);
    return true;
}

oto::Co GameManager::StartGame() {
    const int serial = m_LevelSerial;
    SetPagePlace("Level{0}_In_Level", CurPlayLevel);
    curStatus = GameStatus::ProcessStartGame;
    if (CamRotateRoot) CamRotateRoot->SetLocalRotation(oto::Quaternion(1, 0, 0, 0));
    // Must come before CurrentTool is asked below, since it fills AllTools and may shorten
    // CombList.
    CreateToolsAndObstacle();
    SendEvent("Tap_start_game");
    co_await WaitForEndOfFrame{};
    if (IsStale(serial)) co_return;

    if (CurPlayLevel <= 105 && m_CurGld) {
        const int index = UiControl ? UiControl->CurActiveIndex : 0;
        // For group 2, index 0 and level 7 the event is "Start_day2_0_Lv7". Levels above 105 send
        // none.
        SendEvent("Start_day" + std::to_string(m_CurGld->Group) + "_" + std::to_string(index) + "_Lv" +
                  std::to_string(CurPlayLevel));
    }
    PlayedTimeInLevel = oto::Time::time();
    GameToolHandler* first = CurrentTool();
    m_FirstToolOnEar = first != nullptr && IsOnEar(first->CurTool);
    NuvEvents::SetCanvasAlpha("Gold", true, 0.0f, 0.2f);

    // The camera goes to the approach pose by tween, and the wait takes its length from that
    // tween. The next pose is then placed at once.
    co_await WaitForSeconds{TweenToPose(GameCameraPoseId::Approach)};
    if (IsStale(serial)) co_return;

    if (UiControl) SetActive(UiControl->UnlockModelRoot, false);
    const GameConfig& config = GameConfig::Instance();
    // A level none of whose tools could be made has no first tool: it waits on the outer ear.
    if (m_FirstToolOnEar || first == nullptr) {
        // After the waits, first is only compared with null; the tool to show is looked up afresh
        // further down.
        PlacePose(GameCameraPoseId::OuterEar);
        if (ObstaclesParentInEar) ObstaclesParentInEar->gameObject()->SetActive(false);
        co_await WaitForSeconds{config.CamTransOutTime + config.CamTransOffset};
        if (IsStale(serial)) co_return;
        co_await NextFrame{};
        if (IsStale(serial)) co_return;
    } else {
        PlacePose(GameCameraPoseId::BeforeCanal);
        // Hidden for the approach; MoveCameraInEar shows it again once the camera is in the canal.
        if (ObstaclesParentInEar) ObstaclesParentInEar->gameObject()->SetActive(false);
        co_await MoveCameraInEar();
        // MoveCameraInEar also ends early when the level changes but reports nothing, so the
        // serial has to be checked again here.
        if (IsStale(serial)) co_return;
        co_await NextFrame{};
        if (IsStale(serial)) co_return;
    }

    if (ToolUiParentCanvas) {
        if (auto* group = ToolUiParentCanvas->GetComponent<oto::CanvasGroup>())
            oto::DOFade(group, 1.0f, 0.15f);
    }
    // The index must match how InitTopToolUis filled the row: over all combinations, or within the
    // current one.
    if (GameToolUiHandler* icon = IconAt(UseFullToolUis ? m_ToolUiIndex : m_ToolIndex))
        icon->SetSelectStatus(true);
    co_await WaitForSeconds{0.15f};
    if (IsStale(serial)) co_return;

    if (GameToolHandler* tool = CurrentTool()) tool->Show(0);
    SetActive(SkipRvImage, true);
    co_await WaitForSeconds{0.3f};
    if (IsStale(serial)) co_return;
    // Set only after the tool has been shown and the short waits have passed; until then the
    // status stays ProcessStartGame.
    curStatus = GameStatus::Play;
    GameData::Instance().HaveWatchedRv = false;
    // A level left without any tool has nothing to wait for.
    if (CombList.empty() && !ProcessToolEffect) StartCoroutine(ProcessToolFinished());
}
