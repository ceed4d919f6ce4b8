#pragma once
// The trigger volume on a tool's tip. It keeps the obstacles of the tool's kind that are inside
// it and not yet finished when they enter; they stay listed until they leave, even once they are
// finished (the tools skip those themselves).
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/TriggerListener.h"
#include "src/obstacles/ObstacleType.h"

namespace oto {
class Collider;
}
class GameObstacleHandler;

class GameToolCollider : public oto::Component, public oto::TriggerListener {
  public:
    ObstacleType TargetObstacle = ObstacleType::Solid;
    std::vector<oto::Handle<GameObstacleHandler>> CurObstacles;

    // Hooks for tools that want to hear about an obstacle passing in or out.
    virtual void ProcessTriggerEnter(oto::Collider* /*pOther*/) {}
    virtual void ProcessTriggerExit(oto::Collider* /*pOther*/) {}

    void OnTriggerEnter(oto::Collider* pOther) override;
    void OnTriggerExit(oto::Collider* pOther) override;

    void Fields(oto::FieldReader& r) override;
};
