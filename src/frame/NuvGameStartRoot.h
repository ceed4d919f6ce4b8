#pragma once
// Placed by the start sequence: creates the service object exactly once per process.
#include <memory>

#include "engine/assets/FieldReader.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Component.h"

namespace NuvFramework {

class NuvGameStartRoot : public oto::Component {
public:
    std::shared_ptr<oto::Prefab> ServicePrefab;
    static inline bool Inited = false;

    void Fields(oto::FieldReader& f) override { f("ServicePrefab", ServicePrefab); }

protected:
    void Awake() override;
};

}  // namespace NuvFramework
