#pragma once
// The action a layout wires to a common button (its `targetEvent`): a call of ClickChildBtn on
// the popup (or other receiver) that owns the button, with the button's name or a text of the
// layout's choosing. In a template:
//   "handleEvent": true,
//   "targetEvent": [ { "target": { "ref": "." }, "method": "ClickChildBtn", "argument": "AgreeBtn" } ]
// Without a target the nearest receiver above the button (or on it) is called; without an
// argument the button's name is passed.
#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace NuvFramework {

// A component whose child buttons report to it by name.
class IChildBtnReceiver {
  public:
    virtual ~IChildBtnReceiver() = default;
    virtual void ClickChildBtn(const std::string& pName) = 0;
};

struct NuvButtonAction {
    oto::Handle<oto::GameObject> target;
    std::string method = "ClickChildBtn";
    std::string argument;
    bool hasTarget = false;  // a target was given (it may have been destroyed since)

    void Fields(oto::FieldReader& r);
    // Runs the call for the button on `pButton`, named `pButtonName`.
    void Invoke(oto::GameObject* pButton, const std::string& pButtonName) const;
};

}  // namespace NuvFramework
