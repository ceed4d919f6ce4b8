/*
 * Builds the consent popup from its prefab and turns button names into actions. Create yields
 * nothing once the stored flag is 1; otherwise Start chooses which consent text to show for the
 * platform, and ClickChildBtn handles the buttons. Agreeing stores the flag that IsAgreed reads
 * and then destroys the popup. The page buttons look up their address in the loaded app info by
 * key.
 */
#include "src/platform/GamePolicyServicePopup.h"

#include "engine/assets/FieldReader.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "src/frame/GlobalSettingData.h"

namespace {

// The page addresses are deployment settings kept in the appInfo document's "appInfo" object.
void OpenConfiguredPage(const char* key) {
    const nlohmann::json& info = NuvFramework::GlobalSettingData::Instance().AppInfoData();
    auto app = info.find("appInfo");
    // Each test guards the next, so a missing or non-text entry ends in a warning and no page.
    if (app == info.end() || !app->is_object() || !app->contains(key) || !(*app)[key].is_string()) {
        oto::Debug::LogWarning(std::string("appinfo 未配置 ") + key + "，无法打开页面");
        return;
    }
    oto::Application::OpenURL((*app)[key].get<std::string>());
}

}  // namespace

void GamePolicyServicePopup::Fields(oto::FieldReader& f) { f("gamePolicyType", gamePolicyType); }

// A missing key reads as 0, so a fresh install counts as not agreed.
bool GamePolicyServicePopup::IsAgreed() { return oto::PlayerPrefs::GetInt(kAgreedKey, 0) == 1; }

GamePolicyServicePopup* GamePolicyServicePopup::Create(oto::Transform* parent) {
    // Null can also mean a missing prefab, which is logged, or a failed instantiation, so callers
    // must not read it as consent.
    if (IsAgreed()) return nullptr;
    auto prefab = oto::Prefab::Load(kResourcePath);
    if (!prefab) {
        oto::Debug::LogError(std::string("未发现隐私弹窗资源 ") + kResourcePath);
        return nullptr;
    }
    oto::GameObject* go = oto::Instantiate(prefab, parent);
    if (go == nullptr) return nullptr;
    // The start scene may have no event system yet: the popup brings one, so it can be touched.
    if (oto::EventSystem::current() == nullptr) {
        oto::GameObject* events = oto::World::Current().CreateGameObject("EventSystem");
        events->transform()->SetParent(go->transform(), false);
        events->AddComponent<oto::EventSystem>();
    }
    return go->GetComponent<GamePolicyServicePopup>();
}

void GamePolicyServicePopup::Start() {
    const bool xiaomi =
        NuvFramework::GlobalSettingData::Instance().CurPlatformType() == MultiPlatformType::XiaoMi;
    // One text shows at a time: on Xiaomi element 1, elsewhere element 0. The size and handle
    // checks tolerate a prefab with unfilled entries.
    if (gamePolicyType.size() > 0 && gamePolicyType[0]) gamePolicyType[0]->SetActive(!xiaomi);
    if (gamePolicyType.size() > 1 && gamePolicyType[1]) gamePolicyType[1]->SetActive(xiaomi);
}

void GamePolicyServicePopup::ClickChildBtn(const std::string& name) {
    // After agreeing, a further tap that arrives before the object is gone can no longer open a
    // page or quit.
    if (m_Closing) return;
    if (name == "PolicyBtn") {
        OpenPolicyPage();
    } else if (name == "ServiceBtn") {
        OpenServicePage();
    } else if (name == "AgreeBtn") {
        // The flag is stored before the popup goes, so whoever waits for its end already finds
        // IsAgreed true.
        oto::PlayerPrefs::SetInt(kAgreedKey, 1);
        m_Closing = true;
        oto::Destroy(gameObject());
    } else if (name == "CancelBtn") {
        oto::Application::Quit();
    } else if (name == "XiaoMiSever") {
        OpenXiaoMiServicePage();
    }
}

void GamePolicyServicePopup::OpenPolicyPage() { OpenConfiguredPage("privacyPolicyUrl"); }
void GamePolicyServicePopup::OpenServicePage() { OpenConfiguredPage("termsOfServiceUrl"); }
void GamePolicyServicePopup::OpenXiaoMiServicePage() { OpenConfiguredPage("xiaomiPrivacyUrl"); }
