#pragma once
// Runs one of a component's callbacks so that an exception is logged with the component's
// type, callback and object instead of taking the frame down with it.
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"

namespace oto::detail {

template <class F>
void Guarded(const Component* c, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogError(c->TypeName() + "." + what + " failed on " + c->name() + ": " + e.what());
    } catch (...) {
        Debug::LogError(c->TypeName() + "." + what + " failed on " + c->name());
    }
}

}  // namespace oto::detail
