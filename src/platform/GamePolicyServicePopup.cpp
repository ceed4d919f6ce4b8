#include "src/platform/GamePolicyServicePopup.h"

#include "engine/assets/FieldReader.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "src/frame/GlobalSettingData.h"
#include "src/frame/NuvEvents.h"

namespace {

// The page addresses are deployment settings kept in the appInfo document's "appInfo" object.
void OpenConfiguredPage(const char* key) {
    const nlohmann::json& info = NuvFramework::GlobalSettingData::Instance().AppInfoData();
    auto app = info.find("appInfo");
    if (app == info.end() || !app->is_object() || !app->contains(key) || !(*app)[key].is_string()) {
        oto::Debug::LogWarning(std::string("appinfo 未配置 ") + key + "，无法打开页面");
        return;
    }
    oto::Application::OpenURL((*app)[key].get<std::string>());
}

}  // namespace

void GamePolicyServicePopup::Fields(oto::FieldReader& f) { f("gamePolicyType", gamePolicyType); }

bool GamePolicyServicePopup::IsAgreed() { return oto::PlayerPrefs::GetInt(kAgreedKey, 0) == 1; }

GamePolicyServicePopup* GamePolicyServicePopup::Create(oto::Transform* parent) {
    if (IsAgreed()) return nullptr;
    auto prefab = oto::Prefab::Load(kResourcePath);
    if (!prefab) {
        oto::Debug::LogError(std::string("未发现隐私弹窗资源 ") + kResourcePath);
        return nullptr;
    }
    oto::GameObject* go = oto::Instantiate(prefab, parent);
    return go != nullptr ? go->GetComponent<GamePolicyServicePopup>() : nullptr;
}

void GamePolicyServicePopup::Start() {
    const bool xiaomi =
        NuvFramework::GlobalSettingData::Instance().CurPlatformType() == MultiPlatformType::XiaoMi;
    if (gamePolicyType.size() > 0 && gamePolicyType[0]) gamePolicyType[0]->SetActive(!xiaomi);
    if (gamePolicyType.size() > 1 && gamePolicyType[1]) gamePolicyType[1]->SetActive(xiaomi);
}

// Until the popup's own buttons exist, it answers the button names published on the hub.
void GamePolicyServicePopup::OnEnable() { NuvEvents::uiButtonClickEvent.Add(this, &GamePolicyServicePopup::OnButtonClick); }
void GamePolicyServicePopup::OnDisable() {
    NuvEvents::uiButtonClickEvent.Remove(this, &GamePolicyServicePopup::OnButtonClick);
}

void GamePolicyServicePopup::ClickChildBtn(const std::string& name) {
    if (m_Closing) return;
    if (name == "PolicyBtn") {
        OpenPolicyPage();
    } else if (name == "ServiceBtn") {
        OpenServicePage();
    } else if (name == "AgreeBtn") {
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
