#pragma once
// Implemented by components that want to hear about trigger volumes. For an overlapping pair
// of colliders of which at least one is a trigger, the listeners on both colliders' objects
// are called (and on the object of each collider's rigid body, when that is another object),
// each with the other collider.
//
// Calls happen in the physics steps at the start of the frame: first every exit of the step,
// then every enter. A collider that is disabled, deactivated or destroyed while it overlaps
// ends its pairs at once: the other side hears OnTriggerExit right then (its own side too when
// only the collider component was disabled). As in the common engine, listener components
// that are disabled still hear; objects that are inactive or being destroyed do not.
namespace oto {

class Collider;

class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
};

}  // namespace oto
