#pragma once
// The start scene's controller. Its sequence shows the consent popup where the channel asks
// for it, requests the channel's Android permissions, creates the persistent root, gives a
// splash ad a bounded time, waits for the store login on the Xiaomi channel, and loads the game
// scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "src/frame/MultiPlatformType.h"

class GameInitSceneManager : public oto::Component {
public:
    oto::Handle<oto::GameObject> SplashUiIOS;
    std::shared_ptr<oto::Prefab> GameStartRoot;
    oto::Handle<oto::GameObject> CanvasParent;
    // The start scene's own input dispatcher, so the consent popup takes clicks; it gives way to
    // the persistent root's when that arrives.
    oto::Handle<oto::GameObject> SceneEventSystem;
    float m_SplashAdsTime = 0.5f;

    void Fields(oto::FieldReader& f) override;

    void OnSplashLoadedEvent() { m_SplashAdsTime = 8.0f; }
    void OnSplashClosedEvent() { m_SplashAdsTime = 0.1f; }
    void OnSplashFailedEvent(const std::string& /*info*/) { m_SplashAdsTime = 0.1f; }

    // The permissions a channel asks for at start-up, in request order.
    static std::vector<std::string> PermissionsFor(MultiPlatformType channel);

    oto::Co ProcessStartGame();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SubscribeSplash();
    void UnsubscribeSplash();
    static void RequestStartPermissions(MultiPlatformType channel);
    bool m_SplashSubscribed = false;
};
