#pragma once
// The office's decoration slots: one empty root per model category under "Office/DecorationSlots",
// named "Slot_{category}". The game creates a category's model under its slot at the slot's own
// place, so the model templates stand at their origin and a room laid out differently only moves
// its slots.
#include <array>

#include "engine/math/Math3D.h"

namespace content {

struct DecorationSlot {
    const char* category;  // the model table's category
    const char* kind;      // what stands there (the models' name prefix)
    oto::Vector3 position;
    oto::Vector3 euler;
};

inline constexpr const char* kDecorationSlotsName = "DecorationSlots";

inline const std::array<DecorationSlot, 6>& DecorationSlots() {
    static const std::array<DecorationSlot, 6> slots{{
        {"1", "floor", {0, 0, 0}, {0, 0, 0}},
        {"2", "wall", {0, 0, -16}, {0, 0, 0}},
        {"3", "desk", {11, 0, -5}, {0, -12, 0}},
        {"4", "chair", {0.15f, 0, 6.33f}, {0, -17.16f, 0}},
        {"5", "plant", {-11, 0, -3}, {0, 0, 0}},
        {"6", "shelf", {7, 17, -15.6f}, {0, 0, 0}},
    }};
    return slots;
}

}  // namespace content
