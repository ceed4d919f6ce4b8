#pragma once
// One decoration model of the model table (and of the unlocked-model record).
#include <string>

struct ModelGld {
    // The model currently placed in its category (only meaningful in the unlocked list).
    bool IsSelect = false;
    // "0" marks the free default model of a category.
    std::string Id;
    // Resource name under "_Models/".
    std::string ModelPrefab;
    // The decoration button that offers the model.
    std::string Group;
    int Order = 0;
    // Set by a decoration button that sells the model for a rewarded video.
    bool RvLock = false;
    int Price = 0;
    // Slot in the decoration scene: one model per category is shown at a time.
    std::string Category;

    friend bool operator==(const ModelGld&, const ModelGld&) = default;
};
