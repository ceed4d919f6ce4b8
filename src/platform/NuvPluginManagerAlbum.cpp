// The album picker's storage-permission gate.
#include <memory>

#include "engine/core/Debug.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "src/platform/NuvPermissionHandler.h"
#include "src/platform/NuvPluginManager.h"
#include "src/ui/NuvDialogManager.h"

namespace NuvFramework {
namespace {

// What the permission callbacks tell the waiting coroutine. The wait ends on answered, and granted
// has a meaning only from then on.
struct PermissionAnswer {
    bool answered = false;
    bool granted = false;
};

}  // namespace

void NuvPluginManager::ProcessPickImageByAlbum(
    std::function<void(std::shared_ptr<oto::Texture2D>)> pCallback) {
    StartCoroutine(ProcessAlbum(std::move(pCallback)));
}

oto::Co NuvPluginManager::ProcessAlbum(std::function<void(std::shared_ptr<oto::Texture2D>)> pCallback) {
    // Drops the picture of an earlier request, so that it cannot be handed out as the result of
    // this one.
    curPickedTex = nullptr;
    if (oto::Application::isEditor() && oto::Application::platform() == oto::RuntimePlatform::OSXPlayer)
        co_return;
    mProcessResult = ProcessResult::None;

    if (NuvPermissionHandler::IsPermissionGranted(kStoragePermission)) {
        co_await oto::WaitForEndOfFrame{};
    } else if (oto::PlayerPrefs::HasKey(neverReadPermissionKey)) {
        // Refused for good earlier: only the system settings can grant it now.
        if (pCallback) pCallback(nullptr);
        if (auto* dialogs = NuvDialogManager::Instance()) {
            dialogs->CreateNewDialog(kPermissionPopup);
        } else {
            oto::Debug::LogError("NuvPluginManager -> 没有 NuvDialogManager，无法打开 " +
                                 std::string(kPermissionPopup));
        }
        co_return;
    } else {
        oto::Debug::Log("XXXXXXRequestPermission ");
        // Shared ownership, because the callbacks may outlive this coroutine: if it is stopped
        // while waiting, a late answer still writes to a live object.
        auto answer = std::make_shared<PermissionAnswer>();
        // Copied so that the callback below can store the key without reaching back into the
        // manager.
        const std::string neverKey = neverReadPermissionKey;
        PermissionCallbacks callbacks;
        callbacks.granted = [answer](const std::string&) {
            // The result is set before answered, which is what the waiting loop looks at.
            answer->granted = true;
            answer->answered = true;
        };
        callbacks.denied = [answer](const std::string&) { answer->answered = true; };
        callbacks.deniedAndDontAskAgain = [answer, neverKey](const std::string&) {
            // Only the presence of the key counts, as the check above uses HasKey; the stored 0 is
            // not read here. From now on a request without the permission skips the system's
            // question and opens the popup.
            oto::PlayerPrefs::SetInt(neverKey, 0);
            answer->answered = true;
        };
        // Where nobody can be asked (off Android) no answer would ever come: that counts as a
        // refusal now, so the caller still hears back.
        if (!NuvPermissionHandler::RequestPermissions({kStoragePermission}, std::move(callbacks)))
            answer->answered = true;
        while (!answer->answered) co_await oto::WaitForEndOfFrame{};
        oto::Debug::Log(std::string("XXXXXXRequestPermission result ") +
                        (answer->granted ? "True" : "False"));
        if (answer->granted) co_await oto::WaitForEndOfFrame{};
    }

    // A grant and a refusal given just now both end here, so the callback runs once on either
    // path.
    if (pCallback) pCallback(curPickedTex);
    oto::Debug::Log(std::string("XXXXXXFF ") + (curPickedTex ? "False" : "True"));
}

}  // namespace NuvFramework
