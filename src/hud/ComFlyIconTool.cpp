/*
 * Launches a burst by making each coin from a template, scattering it and starting a delayed move
 * tween. FlyIcon has to fill in a coin's fields before calling StartFly, which reads them once to
 * build the tween. The start is kept in local coordinates, while the end is a world position by
 * default. A landed coin normally destroys itself, so the pointers FlyIcon returns must not be
 * kept beyond the flight.
 */
#include "src/hud/ComFlyIconTool.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenShortcuts.h"
#include "src/frame/GlobalSettingData.h"
#include "src/hud/HudTemplate.h"
#include "src/platform/GameVibrationTool.h"
#include "src/ui/NuvDialogManager.h"

namespace {

// The preset of a rigid impact.
constexpr int kRigidImpact = 7;

oto::Transform* CoinParent() {
    auto* dialogs = NuvFramework::NuvDialogManager::Instance();
    if (dialogs == nullptr) return nullptr;
    if (dialogs->ScreenParent) return dialogs->ScreenParent->transform();
    // A UI root without a screen layer still shows the coins over the popups.
    if (dialogs->uiParent) return dialogs->uiParent->transform();
    return nullptr;
}

}  // namespace

void ComFlyIconTool::Fields(oto::FieldReader& r) {
    r("StartPos", StartPos)("EndPos", EndPos)("IsWorldEndPos", IsWorldEndPos)("MoveDelayTime", MoveDelayTime);
    r("MoveTime", MoveTime)("MoveType", MoveType)("DestoryOnEnd", DestoryOnEnd);
}

ComFlyIconTool* ComFlyIconTool::Create(oto::Transform* pParent) {
    return hud::CreateFromTemplate<ComFlyIconTool>(kPrefab, pParent, "飞金币");
}

std::vector<ComFlyIconTool*> ComFlyIconTool::FlyIcon(const std::string& /*pIcon*/, int /*pCount*/,
                                                     const oto::Vector3& pStartPos,
                                                     const oto::Vector3& pEndPos, float pDelayTime,
                                                     float pMoveTime) {
    // The integer range leaves out its upper bound, so the + 1 keeps kMaxCoins reachable.
    const int n = oto::Random::Range(kMinCoins, kMaxCoins + 1);
    oto::Transform* parent = CoinParent();
    std::vector<ComFlyIconTool*> coins;
    for (int i = 0; i < n; ++i) {
        ComFlyIconTool* coin = Create(parent);
        // A failed creation ends the burst, so without the template the returned list is empty.
        if (coin == nullptr) break;
        oto::Transform* t = coin->transform();
        t->SetPosition(pStartPos);
        const float dx = oto::Random::Range(-kScatter, kScatter);
        const float dy = oto::Random::Range(-kScatter, kScatter);
        // The world position was set first so that it can be read back in the parent's space,
        // where the scatter is added.
        coin->StartPos = t->localPosition() + oto::Vector3(dx, dy, 0);
        coin->EndPos = pEndPos;
        // Staggers the coins: with a delay of 0.2, coin 4 leaves at 4 * 0.075 + 0.2 = 0.5 seconds.
        coin->MoveDelayTime = static_cast<float>(i) * kCoinInterval + pDelayTime;
        coin->MoveTime = pMoveTime;
        coin->StartFly();
        coins.push_back(coin);
    }
    return coins;
}

void ComFlyIconTool::StartFly() {
    oto::Transform* t = transform();
    t->SetLocalPosition(StartPos);
    oto::Tween move =
        IsWorldEndPos ? oto::DOMove(t, EndPos, MoveTime) : oto::DOLocalMove(t, EndPos, MoveTime);
    // The callback captures a handle and a copied flag, so it never reads a coin that was
    // destroyed in flight.
    oto::Handle<oto::GameObject> self(gameObject());
    const bool destroy = DestoryOnEnd;
    move.SetEase(MoveType).SetDelay(MoveDelayTime).OnComplete([self, destroy] {
        if (NuvFramework::GlobalSettingData::Instance().CurPlatformType() == MultiPlatformType::iOS) {
            GameVibrationTool::ShakeByType(kRigidImpact);
        }
        if (destroy && self) oto::Destroy(self.get());
    });
}
