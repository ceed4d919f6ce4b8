#pragma once
// The single entry point for the small native features: sharing, rating, contacting the maker,
// screenshots, local notifications and the photo-album picker. The native share, rating,
// contact, notification and picker plug-ins are not part of the game: their operations have no
// effect. What works: the screenshot, the choice of the reminder-notification text while the
// game is paused or quits, and the storage-permission gate in front of the album picker. Only
// the first plug-in manager of the run stays.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace oto {
class Texture2D;
}

namespace NuvFramework {

enum class ProcessResult { None = 0, ProcessSucceed = 1, ProcessFailed = 2, ProcessCancelled = 3 };

class NuvPluginManager : public oto::Component {
  public:
    static constexpr const char* kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr const char* kPermissionPopup = "AndroindPermissionPopup";
    static constexpr const char* kScreenshotFile = "myImage.png";

    static NuvPluginManager* Instance() { return s_Instance.get(); }

    std::string gameAppId;
    std::vector<std::string> m_GeneralNotTexts{"txt_notification_1", "txt_notification_2",
                                               "txt_notification_3", "txt_notification_4"};
    bool m_NormalNotInited = false;
    ProcessResult mProcessResult = ProcessResult::None;
    std::shared_ptr<oto::Texture2D> curPickedTex;
    std::string targetImagePath;
    std::string neverReadPermissionKey = "readPermissionKey";

    // The store page of the game for this platform.
    [[nodiscard]] std::string gameUrl() const;
    [[nodiscard]] static std::string shareTexturePath();

    void ShareGameNative() {}
    void RateGame() {}
    void ContactUs(const std::string& /*pBody*/) {}
    void SetNotification(long /*pFireDate*/, bool /*pRepeat*/, const std::string& /*pAlertBody*/,
                         const std::string& /*pTitle*/, const std::string& /*pSubtitle*/) {}

    // At the end of this frame: the whole screen as an RGB PNG, "myImage.png" in the temporary
    // cache folder; then the handler with its full path (empty when nothing could be written).
    void saveScreenshotToSDCard(std::function<void(const std::string&)> pHandler);

    // Chooses the reminder text once per pause (or quit).
    void InitNormalNotifications();
    void ClearLocalNotifications() { m_NormalNotInited = false; }
    // The reminder text chosen last ("" before any).
    [[nodiscard]] const std::string& NotificationText() const { return m_NotificationText; }

    // The picker behind the storage-permission gate: the callback gets the picked picture (none:
    // the native picker is not part of the game). A refusal for good opens kPermissionPopup.
    void ProcessPickImageByAlbum(std::function<void(std::shared_ptr<oto::Texture2D>)> pCallback);
    void PhotoAlbumImagePicked(const std::string& pPath);
    void PhotoAlbumImagePickCancelled() { mProcessResult = ProcessResult::ProcessCancelled; }

    static void ResetStatics() { s_Instance = nullptr; }

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pPaused) override;
    void OnApplicationQuit() override { InitNormalNotifications(); }

  private:
    oto::Co ProcessScreenshot(std::function<void(const std::string&)> pHandler);
    oto::Co ProcessAlbum(std::function<void(std::shared_ptr<oto::Texture2D>)> pCallback);
    void ReadGameAppId();

    std::string m_NotificationText;
    static inline oto::Handle<NuvPluginManager> s_Instance;
};

}  // namespace NuvFramework
