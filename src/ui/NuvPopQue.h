#pragma once
// A queued popup request: which popup to open, in which order, with a small payload (a
// combination name and a skin index for the unlock popups).
#include <string>
#include <utility>

namespace NuvFramework {

struct NuvPopQue {
    NuvPopQue() = default;
    NuvPopQue(std::string pPrefab, int pOrder) : Prefab(std::move(pPrefab)), Order(pOrder) {}

    std::string Prefab;
    // Higher opens first.
    int Order = 0;
    std::string Info;
    int Index = 0;
    bool IgnorePop = false;

    friend bool operator==(const NuvPopQue&, const NuvPopQue&) = default;
};

}  // namespace NuvFramework
