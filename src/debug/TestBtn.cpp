/*
 * Passes the pointer's click, down and up to one shared runner, which invokes the wired actions in
 * list order with the button's object and name.
 */
#include "src/debug/TestBtn.h"

#include "engine/core/GameObject.h"

namespace {

void RunAll(const std::vector<NuvFramework::NuvButtonAction>& pActions, oto::GameObject* pButton) {
    // A copy: an action may destroy the button and its lists.
    const std::vector<NuvFramework::NuvButtonAction> actions = pActions;
    // Read once before the loop, so every action gets the name the button had at the start.
    const std::string name = pButton->name();
    for (const NuvFramework::NuvButtonAction& a : actions) a.Invoke(pButton, name);
}

}  // namespace

void TestBtn::Fields(oto::FieldReader& r) {
    r("ClickEvent", ClickEvent)("DownEvent", DownEvent)("UpEvent", UpEvent);
}
void TestBtn::OnPointerClick(oto::PointerEventData& /*data*/) {
    RunAll(ClickEvent, gameObject());
}
void TestBtn::OnPointerDown(oto::PointerEventData& /*data*/) {
    RunAll(DownEvent, gameObject());
}
void TestBtn::OnPointerUp(oto::PointerEventData& /*data*/) {
    RunAll(UpEvent, gameObject());
}
