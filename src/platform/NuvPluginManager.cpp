/*
 * Keeps one plug-in manager registered, reads the game's app id on Awake and provides the store
 * link, screenshots and the reminder text. A screenshot runs as a coroutine: capture, encode to
 * PNG in memory, write the file, then call the handler. The reminder text is drawn on pause or
 * quit, and m_NormalNotInited holds it to one draw until the game resumes or the notifications are
 * cleared.
 */
#include "src/platform/NuvPluginManager.h"

#include <cstdint>
#include <vector>

#include <stb/stb_image_write.h>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "src/data/GameLocalization.h"
#include "src/data/RecordFile.h"

namespace NuvFramework {
namespace {

constexpr const char* kAndroidStorePage = "https://play.google.com/store/apps/details?id=";
constexpr const char* kIosStorePage = "https://apps.apple.com/app/id";

// Write callback for the PNG encoder. The context is the string being filled, and appending keeps
// the result right however many pieces the data comes in.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// The picture as an RGB PNG, top row first as image files keep it.
std::string EncodeRgbPng(const oto::Texture2D& picture) {
    const int w = picture.width();
    const int h = picture.height();
    const std::vector<oto::Color32> pixels = picture.GetPixels32();
    // Three bytes per pixel with no padding between rows, which is why the encoder below gets a
    // stride of w * 3. A picture of 2 by 2 takes 12 bytes.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    std::size_t o = 0;
    // The pixel array begins with the bottom row, so the rows are walked from the last to the
    // first. With w = 4 and h = 3, the first pixel copied has index 8 and the last one index 3.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const oto::Color32& p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                           static_cast<std::size_t>(x)];
            rgb[o++] = p.r;
            rgb[o++] = p.g;
            rgb[o++] = p.b;
        }
    }
    std::string png;
    // A result of 0 means failure. Clearing drops any partial output, so an empty string tells the
    // caller that encoding failed.
    if (stbi_write_png_to_func(&AppendBytes, &png, w, h, 3, rgb.data(), w * 3) == 0) png.clear();
    return png;
}

}  // namespace

void NuvPluginManager::Awake() {
    // A later manager removes itself and returns before touching s_Instance, so the first one
    // stays registered and the app id is not read again.
    if (s_Instance && s_Instance.get() != this) {
        oto::Destroy(this);
        return;
    }
    s_Instance = this;
    ReadGameAppId();
}

void NuvPluginManager::OnDestroy() {
    // The comparison keeps the removal of a duplicate from unregistering the manager that stayed.
    if (s_Instance.get() == this) s_Instance = nullptr;
}

void NuvPluginManager::ReadGameAppId() {
    auto text = oto::Resources::LoadText("appInfo");
    // With exceptions switched off, malformed text gives a discarded value instead of a throw.
    // That is no object, so it ends in the same warning as a missing resource.
    const nlohmann::json doc = text ? nlohmann::json::parse(text->text, nullptr, false) : nlohmann::json();
    if (doc.is_object()) {
        auto app = doc.find("appInfo");
        if (app != doc.end() && app->is_object()) {
            auto id = app->find("gameAppId");
            if (id != app->end() && id->is_string()) {
                gameAppId = id->get<std::string>();
                return;
            }
        }
    }
    oto::Debug::LogWarning("NuvPluginManager -> appInfo 中未配置 appInfo.gameAppId");
}

std::string NuvPluginManager::gameUrl() const {
    const std::string android = kAndroidStorePage + oto::Application::identifier();
    const std::string ios = kIosStorePage + gameAppId;
    switch (oto::Application::platform()) {
        case oto::RuntimePlatform::Android:
            return android;
        case oto::RuntimePlatform::IPhonePlayer:
            return ios;
        default:
            // On any other platform one of the two links is drawn at random: the upper bound is
            // excluded, so the draw is 0 or 1.
            return oto::Random::Range(0, 2) == 0 ? android : ios;
    }
}

std::string NuvPluginManager::shareTexturePath() {
    return oto::Application::persistentDataPath() + "/ShareTexture.png";
}

void NuvPluginManager::saveScreenshotToSDCard(std::function<void(const std::string&)> pHandler) {
    StartCoroutine(ProcessScreenshot(std::move(pHandler)));
}

oto::Co NuvPluginManager::ProcessScreenshot(std::function<void(const std::string&)> pHandler) {
    // After this frame's cameras and interface have drawn.
    co_await oto::WaitForEndOfFrame{};
    std::string path;
    std::shared_ptr<oto::Texture2D> screen = oto::ScreenCapture::CaptureScreenshotAsTexture();
    if (!screen) {
        oto::Debug::LogWarning(
            "NuvPluginManager -> saveScreenshotToSDCard: no GL context (a headless run draws nothing), no "
            "screenshot");
    } else {
        const std::string png = EncodeRgbPng(*screen);
        const std::string file = oto::Application::temporaryCachePath() + "/" + kScreenshotFile;
        if (png.empty()) {
            oto::Debug::LogError("NuvPluginManager -> saveScreenshotToSDCard: PNG encoding failed");
        } else if (RecordFile::Write(file, png)) {
            path = file;
        }
    }
    // Reached after success and failure alike, so a caller waiting for the screenshot hears back;
    // an empty handler is skipped.
    if (pHandler) pHandler(path);
}

void NuvPluginManager::OnApplicationPause(bool pPaused) {
    if (pPaused) {
        InitNormalNotifications();
    } else {
        // Resuming allows a new draw, so the next pause may choose another text.
        m_NormalNotInited = false;
    }
}

void NuvPluginManager::InitNormalNotifications() {
    // A quit that follows a pause finds the flag set and keeps the text already chosen. With no
    // texts to choose from, the flag stays unset.
    if (m_NormalNotInited || m_GeneralNotTexts.empty()) return;
    m_NormalNotInited = true;
    const int pick = oto::Random::Range(0, static_cast<int>(m_GeneralNotTexts.size()));
    // No notification is scheduled with it: the notification plug-in is not part of the game.
    m_NotificationText = GameLocalization::Get(m_GeneralNotTexts[static_cast<std::size_t>(pick)]);
    oto::Debug::Log("NuvPluginManager -> InitNormalNotifications: " + m_NotificationText);
}

void NuvPluginManager::PhotoAlbumImagePicked(const std::string& pPath) {
    targetImagePath = pPath;
    mProcessResult = ProcessResult::ProcessSucceed;
    oto::Debug::Log(std::string("textureFromFileAtPath ") + (curPickedTex ? "False" : "True") + " " + pPath);
}

}  // namespace NuvFramework
