/*
 * Assembles the node trees and collider data that the tools have in common, leaving meshes and
 * materials to the callers. A template carries the handler and trigger, while the lamps go onto
 * each skin and the undo turns cancel a tool's own rotation.
 */
#include "ToolParts.h"

namespace content {

Json CapsuleTrigger(const oto::Vector3& centre, float radius, float height) {
    return {{"type", "CapsuleCollider"}, {"center", Vec(centre)}, {"radius", Num(radius)},
            {"height", Num(height)},     {"direction", 2},        {"isTrigger", true}};
}

Json SphereTrigger(float radius) {
    return {{"type", "SphereCollider"}, {"radius", Num(radius)}, {"isTrigger", true}};
}

Node ToolTemplate(const std::string& tool, const std::string& handler, const Json& trigger,
                  const oto::Vector3& tipAt, const oto::Vector3& tipEuler, const oto::Vector3& skinAt) {
    Node root;
    root.name = "Tool_" + tool + "_001";
    // The handler must stay the first component: BuildFeathers adds its crumb positions through
    // components[0]. The two refs match the names of the child nodes below.
    root.Add({{"type", handler},
              {"PrefabRoot", {{"ref", "PrefabRoot"}}},
              {"CurCollider", {{"ref", "CurCollider"}}}});
    root.Child(Group("PrefabRoot", skinAt));
    Node tip = Group("CurCollider", tipAt, tipEuler);
    tip.Add(trigger);
    // Kinematic and without gravity, so the trigger follows the tool instead of falling away from
    // it.
    tip.Add({{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}});
    tip.Add({{"type", "GameToolCollider"}});
    root.Child(tip);
    return root;
}

void AddLamps(Node& skin, const oto::Vector3& a, const oto::Vector3& b, const Json& range) {
    const struct {
        const char* name;
        oto::Vector3 at;
        oto::Color color;
    } lamps[] = {{"ToolLampWarm", a, {1.0f, 0.9f, 0.78f, 1}}, {"ToolLampCool", b, {0.85f, 0.92f, 1.0f, 1}}};
    for (const auto& l : lamps) {
        Node n = Group(l.name, l.at);
        n.Add({{"type", "Light"},
               {"lightType", "Point"},
               {"color", Col(l.color)},
               {"intensity", 0.3},
               {"range", range},
               {"cullingMask", kEarThings}});
        skin.Child(n);
    }
}

oto::Vector3 Undo(const oto::Vector3& toolEuler) {
    // Negating the angles would not do, as turns about several axes don't commute; {10, -10, 0} is
    // not undone by {-10, 10, 0}.
    return oto::math::EulerAngles(oto::math::Inverse(oto::math::Euler(toolEuler)));
}

oto::Vector3 Undo(const oto::Vector3& toolEuler, const oto::Quaternion& world) {
    // Order matters: under the tool's turn R this gives R * (inverse R * world), which leaves just
    // `world`.
    return oto::math::EulerAngles(oto::math::Inverse(oto::math::Euler(toolEuler)) * world);
}

}  // namespace content
