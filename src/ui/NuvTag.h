#pragma once
// A marker with tag texts and numbers; the obstacle handler only asks whether a model part
// carries one.
#include <string>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"

class NuvTag : public oto::Component {
  public:
    std::vector<std::string> Tags;
    std::vector<int> Orders;

    void Fields(oto::FieldReader& r) override { r("Tags", Tags)("Orders", Orders); }
};
