#pragma once
// One flying coin, and the burst that carries coins from a reward screen to the coin bar: 13 to
// 15 copies of the coin scatter around the start point and stream into the target one after
// another.
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/math/Math3D.h"
#include "engine/tween/Ease.h"

namespace oto {
class Transform;
}

class ComFlyIconTool : public oto::Component {
  public:
    static constexpr const char* kPrefab = "ComFlyIconTool";
    // The icon name callers pass for coins.
    static constexpr const char* Gold = "ico_gold";
    static constexpr int kMinCoins = 13;
    static constexpr int kMaxCoins = 15;
    // How far around the start point the coins scatter, in canvas units.
    static constexpr float kScatter = 100.0f;
    static constexpr float kCoinInterval = 0.075f;

    oto::Vector3 StartPos{0, 0, 0};
    oto::Vector3 EndPos{0, 0, 0};
    // EndPos is a world position, else a local one.
    bool IsWorldEndPos = true;
    float MoveDelayTime = 0;
    float MoveTime = 0.5f;
    oto::Ease MoveType = oto::Ease::InQuad;
    bool DestoryOnEnd = true;

    // Launches a burst from pStartPos to pEndPos (world positions). The icon and the count do
    // not change it: every coin is a copy of the coin template. Gives the coins launched.
    static std::vector<ComFlyIconTool*> FlyIcon(const std::string& pIcon, int pCount,
                                                const oto::Vector3& pStartPos, const oto::Vector3& pEndPos,
                                                float pDelayTime, float pMoveTime);
    // A coin under pParent; null (logged) without the template.
    static ComFlyIconTool* Create(oto::Transform* pParent);

    void StartFly();

    void Fields(oto::FieldReader& r) override;
};
