// The plug-in manager: the first instance stays, the store page and share path, the reminder
// text chosen once per pause, the screenshot without a GL context, the album picker's storage
// gate with the remembered refusal and the permission popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "engine/simsdk/SimSdkSettings.h"
#include "engine/ui/Text.h"
#include "src/data/GameByteReader.h"
#include "src/data/GameLocalization.h"
#include "src/platform/NuvPluginManager.h"
#include "src/ui/NuvCommButtonView.h"
#include "src/ui/NuvDialogManager.h"
#include "src/ui/NuvPopupBase.h"
#include "tests/support/GameTestFixture.h"

namespace {

using NuvFramework::NuvPluginManager;
using NuvFramework::ProcessResult;
using oto::simsdk::PermissionChoice;
using oto::simsdk::SimSdkSettings;

// Tests take one of two set-ups: a bare manager where no dialogs are needed, or the full service
// root where the permission popup may open. The album callback's results gather in pictures.
class NuvPluginManagerTest : public GameTestFixture {
  protected:
    // Creates the manager on an empty object and runs no frame, so the caller sees it as it is
    // right after being added. There is no dialog manager beside it.
    static NuvPluginManager* MakeManager(const char* name = "Plugins") {
        return oto::GameObject::Create(name)->AddComponent<NuvPluginManager>();
    }
    // The persistent root, which carries the plug-in manager and the dialog manager.
    NuvPluginManager* MakeRoot() {
        // The channel is chosen before the root is built, and a frame is run so its components
        // have started. The manager is fetched through Instance() because it arrives as part of
        // the prefab.
        SelectChannel(MultiPlatformType::Oppo);
        oto::Instantiate(oto::Prefab::Load("Prefabs/NuvServiceRoot"));
        Step();
        return NuvPluginManager::Instance();
    }
    // Runs the album flow; the callback's calls are counted, each with whether a picture came.
    void PickFromAlbum(NuvPluginManager* manager) {
        // Each call adds one entry, false for a null picture. An empty list therefore means the
        // caller was not answered yet, while a single false means it was answered without a
        // picture.
        manager->ProcessPickImageByAlbum(
            [this](std::shared_ptr<oto::Texture2D> picture) { pictures.push_back(picture != nullptr); });
    }
    // Copes with a missing dialog manager and with no popup at all. It looks at the topmost popup,
    // so a permission popup covered by another one would count as closed.
    static bool PopupOpen() {
        auto* dialogs = NuvFramework::NuvDialogManager::Instance();
        auto* top = dialogs != nullptr ? dialogs->TopPopup() : nullptr;
        return top != nullptr && top->popupKey == NuvPluginManager::kPermissionPopup;
    }
    std::vector<bool> pictures;
};

TEST_F(NuvPluginManagerTest, TheFirstManagerStaysAndReadsTheGameAppId) {
    NuvPluginManager* first = MakeManager();
    EXPECT_EQ(first->gameAppId, "1600000000");
    // Held by a handle and not a raw pointer, because the second manager is destroyed during the
    // next frame and the handle then turns false.
    oto::Handle<NuvPluginManager> second = MakeManager("Later");
    EXPECT_EQ(NuvPluginManager::Instance(), first);
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(NuvPluginManager::Instance(), first);

    Relaunch();
    // Replaces the shipped resources with a folder that holds one appInfo.json without an app id.
    // It has to be in place before MakeManager(), since the id is available as soon as the
    // component is added.
    UseResourceCopy({});
    WriteResource("appInfo.json", R"({"PreLoadPrefabs": [], "appInfo": {}})");
    NuvPluginManager* without = MakeManager();
    EXPECT_EQ(without->gameAppId, "");
    EXPECT_EQ(NuvPluginManager::Instance(), without);
}

TEST_F(NuvPluginManagerTest, TheStorePageFollowsThePlatformAndTheSharePathLiesInTheDataFolder) {
    NuvPluginManager* manager = MakeManager();
    oto::Application::SetPlatform(oto::RuntimePlatform::Android);
    const std::string android = manager->gameUrl();
    // The two pages are recognised by what identifies the app in each store: the package
    // identifier on Android and the numeric app id on iOS.
    EXPECT_NE(android.find(oto::Application::identifier()), std::string::npos) << android;
    oto::Application::SetPlatform(oto::RuntimePlatform::IPhonePlayer);
    const std::string ios = manager->gameUrl();
    EXPECT_NE(ios.find("1600000000"), std::string::npos) << ios;
    oto::Application::SetPlatform(oto::RuntimePlatform::LinuxPlayer);
    // On a desktop either page may come back, so the test asks 40 times. The bounds exclude 0 and
    // 40, so both pages must turn up at least once; with equal chances, 40 identical picks would
    // be about 1 in 550 billion.
    int androidPicks = 0;
    for (int i = 0; i < 40; ++i) {
        const std::string url = manager->gameUrl();
        EXPECT_TRUE(url == android || url == ios) << url;
        androidPicks += url == android ? 1 : 0;
    }
    EXPECT_GT(androidPicks, 0);
    EXPECT_LT(androidPicks, 40);
    EXPECT_EQ(NuvPluginManager::shareTexturePath(),
              oto::Application::persistentDataPath() + "/ShareTexture.png");
}

TEST_F(NuvPluginManagerTest, TheReminderTextIsChosenOncePerPause) {
    NuvPluginManager* manager = MakeManager();
    const std::string line = "NuvPluginManager -> InitNormalNotifications: ";
    // The second pause in a row must not choose again, so the line is logged once for both.
    world().SendApplicationPause(true);
    world().SendApplicationPause(true);
    EXPECT_EQ(log().Count(line), 1);
    const std::vector<std::string> texts = {
        GameLocalization::Get("txt_notification_1"), GameLocalization::Get("txt_notification_2"),
        GameLocalization::Get("txt_notification_3"), GameLocalization::Get("txt_notification_4")};
    // The text is picked from four, so the test accepts any of them and does not fix one.
    EXPECT_NE(std::find(texts.begin(), texts.end(), manager->NotificationText()), texts.end())
        << manager->NotificationText();
    // Quitting also chooses a text, but not when the pause before it has already done so. The
    // count stays at 1.
    world().SendApplicationQuit();
    EXPECT_EQ(log().Count(line), 1) << "still chosen for this pause";

    // Coming back to the game clears the flag that marks the choice as made. The next quit,
    // without a new pause, then chooses again and raises the count to 2.
    world().SendApplicationPause(false);
    EXPECT_FALSE(manager->m_NormalNotInited);
    world().SendApplicationQuit();
    EXPECT_EQ(log().Count(line), 2);
    manager->ClearLocalNotifications();
    manager->m_GeneralNotTexts.clear();
    world().SendApplicationPause(true);
    EXPECT_EQ(log().Count(line), 2) << "no texts, nothing to choose";
}

TEST_F(NuvPluginManagerTest, AScreenshotWithoutAGlContextIsReportedWithAnEmptyPath) {
    NuvPluginManager* manager = MakeManager();
    std::vector<std::string> paths;
    // The callback must be called even when no picture can be taken, exactly once and with an
    // empty path, so that a waiting caller is not left hanging.
    manager->saveScreenshotToSDCard([&paths](const std::string& path) { paths.push_back(path); });
    EXPECT_TRUE(paths.empty()) << "taken at the end of the frame";
    Step();
    EXPECT_EQ(paths, std::vector<std::string>{""});
    EXPECT_TRUE(log().Contains("saveScreenshotToSDCard: no GL context"));
}

TEST_F(NuvPluginManagerTest, TheAlbumAsksForTheStoragePermissionAndRemembersARefusalForGood) {
    oto::Application::SetPlatform(oto::RuntimePlatform::Android);
    SimSdkSettings::Current().permission = PermissionChoice::Never;
    NuvPluginManager* manager = MakeRoot();
    PickFromAlbum(manager);
    // Five frames are enough for the request to be logged but not for the player's answer, so the
    // callback must still be silent.
    Step(5);
    EXPECT_TRUE(log().Contains("XXXXXXRequestPermission "));
    EXPECT_TRUE(pictures.empty()) << "waiting for the player's answer";
    ASSERT_TRUE(StepUntil([this] { return !pictures.empty(); }, 60));
    EXPECT_EQ(pictures, std::vector<bool>{false});
    EXPECT_EQ(log().Count("XXXXXXRequestPermission result False"), 1);
    EXPECT_EQ(log().Count("XXXXXXFF True"), 1);
    // A stored 0 records the refusal for good. The default of -1 keeps a missing key from being
    // mistaken for it.
    EXPECT_EQ(oto::PlayerPrefs::GetInt("readPermissionKey", -1), 0);
    // The player has just answered the system's own dialog, so no popup follows. It appears from
    // the next pick on.
    EXPECT_FALSE(PopupOpen());

    // Remembered in the next launch too: no asking, the popup explains the system settings.
    Relaunch();
    oto::Application::SetPlatform(oto::RuntimePlatform::Android);
    manager = MakeRoot();
    pictures.clear();
    // The earlier launch logged a request, so the log is emptied before checking that this pick
    // makes none.
    log().Clear();
    PickFromAlbum(manager);
    // No frame is run in between: with the refusal remembered, the callback is answered inside the
    // call itself.
    EXPECT_EQ(pictures, std::vector<bool>{false});
    EXPECT_FALSE(log().Contains("XXXXXXRequestPermission"));
    EXPECT_TRUE(PopupOpen());
}

TEST_F(NuvPluginManagerTest, TheAlbumAnswersEveryOtherWayWithoutThePopup) {
    struct Case {
        const char* name;
        oto::RuntimePlatform platform;
        PermissionChoice choice;
        const char* result;  // the logged outcome of the request, when one is made
        bool grantedAfter;
    };
    // No row delivers a picture, not even the granted one, so the callback's value is false
    // throughout. The rows are told apart by the logged result of the request.
    const std::vector<Case> cases = {
        {"granted", oto::RuntimePlatform::Android, PermissionChoice::Grant, "True", true},
        {"denied this time", oto::RuntimePlatform::Android, PermissionChoice::Deny, "False", false},
        {"desktop: nobody to ask", oto::RuntimePlatform::LinuxPlayer, PermissionChoice::Grant, "False",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Relaunch();
        log().Clear();
        // Forgets the stored answers, so the grant from the first row does not settle the request
        // of the second.
        std::filesystem::remove(TempDir() / "sim_permissions.json");
        oto::Application::SetPlatform(c.platform);
        SimSdkSettings::Current().permission = c.choice;
        NuvPluginManager* manager = MakeRoot();
        pictures.clear();
        PickFromAlbum(manager);
        ASSERT_TRUE(StepUntil([this] { return !pictures.empty(); }, 60)) << "the caller always hears back";
        EXPECT_EQ(pictures, std::vector<bool>{false});
        EXPECT_EQ(log().Count(std::string("XXXXXXRequestPermission result ") + c.result), 1);
        // The key is written for a refusal for good and not for these outcomes. A player who
        // refused just this once is therefore not treated as having refused for good at the next
        // pick.
        EXPECT_FALSE(oto::PlayerPrefs::HasKey("readPermissionKey"));
        EXPECT_FALSE(PopupOpen());
        EXPECT_EQ(manager->mProcessResult, ProcessResult::None);

        if (!c.grantedAfter) continue;
        // Once granted, the next pick goes straight on, a frame later.
        log().Clear();
        pictures.clear();
        PickFromAlbum(manager);
        // Even with the permission in hand the callback does not run inside the call, so a caller
        // must not expect the answer before the next frame.
        EXPECT_TRUE(pictures.empty());
        Step();
        EXPECT_EQ(pictures, std::vector<bool>{false});
        EXPECT_FALSE(log().Contains("XXXXXXRequestPermission"));
    }
}

TEST_F(NuvPluginManagerTest, TheMacEditorPicksNothingAndTheNativePickerReportsItsOutcome) {
    oto::Application::SetPlatform(oto::RuntimePlatform::OSXPlayer);
    oto::Application::SetEditor(true);
    NuvPluginManager* manager = MakeManager();
    // Gives the result a value that a pick would overwrite. Finding it unchanged after 60 frames
    // shows that the call did nothing, which the default None could not show.
    manager->mProcessResult = ProcessResult::ProcessFailed;
    PickFromAlbum(manager);
    Step(60);
    EXPECT_TRUE(pictures.empty());
    EXPECT_EQ(manager->mProcessResult, ProcessResult::ProcessFailed);

    // These two methods are what the native picker calls back, so the test calls them directly. A
    // picked path sets the result and the target path; a cancel changes the result.
    manager->PhotoAlbumImagePicked("/sdcard/DCIM/ear.png");
    EXPECT_EQ(manager->mProcessResult, ProcessResult::ProcessSucceed);
    EXPECT_EQ(manager->targetImagePath, "/sdcard/DCIM/ear.png");
    EXPECT_TRUE(log().Contains("textureFromFileAtPath True /sdcard/DCIM/ear.png"));
    manager->PhotoAlbumImagePickCancelled();
    EXPECT_EQ(manager->mProcessResult, ProcessResult::ProcessCancelled);
}

TEST_F(NuvPluginManagerTest, ThePermissionPopupExplainsInThePlayersLanguageAndCloses) {
    MakeRoot();
    auto* dialogs = NuvFramework::NuvDialogManager::Instance();
    ASSERT_NE(dialogs, nullptr);
    oto::GameObject* popup = dialogs->CreateNewDialog(NuvPluginManager::kPermissionPopup);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(PopupOpen());
    // Gives the popup half a second's worth of frames at 60 a second to open and fill in its texts
    // before they are read.
    Step(30);
    for (const char* path : {"Body/TitleBand/Title", "Body/Content/Message", "Body/OkBtn/Text"}) {
        oto::Transform* t = popup->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        auto* text = t->gameObject()->GetComponent<oto::Text>();
        ASSERT_NE(text, nullptr) << path;
        EXPECT_FALSE(text->text().empty());
        // Searching backwards from position 0 matches only at the start of the string, so this
        // asks whether the text begins with "txt_". Such a text would be an untranslated key.
        EXPECT_EQ(text->text().rfind("txt_", 0), std::string::npos) << path << " shows its key";
    }
    EXPECT_TRUE(NuvFramework::NuvCommButtonView::ClickByName("BaseClosePop"));
    // Closing takes some frames after the click, so the test waits for the popup to leave the top
    // instead of checking at once.
    ASSERT_TRUE(StepUntil([] { return !PopupOpen(); }, 60));

    // Every language the game ships says it in its own words.
    for (const char* language : {"en", "zh_hans", "de", "es", "fr", "it", "ja", "ko", "pt", "ru"}) {
        // Reads each language file directly, so the game's current language need not be switched.
        auto reader = GameByteReader::FromResource(std::string("language_") + language);
        ASSERT_TRUE(reader) << language;
        const GameByteReader::Dictionary texts = reader->ReadDictionary();
        for (const char* key : {"txt_permission_title", "txt_permission_body", "txt_permission_ok"}) {
            auto it = texts.find(key);
            // A key that is present with an empty text fails as well, since the popup would then
            // show a blank line.
            EXPECT_TRUE(it != texts.end() && !it->second.empty()) << language << " " << key;
        }
    }
}

}  // namespace
