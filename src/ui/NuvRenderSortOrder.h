#pragma once
// Sets its renderer's sorting order once, when created (3D effects drawn over or under others).
#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"

namespace NuvFramework {

class NuvRenderSortOrder : public oto::Component {
  public:
    int sortOrder = 0;

    void Fields(oto::FieldReader& r) override { r("sortOrder", sortOrder); }

  protected:
    void Awake() override;
};

}  // namespace NuvFramework
