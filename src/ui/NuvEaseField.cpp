/*
 * Reads an easing from template JSON, choosing between a name and a number by the type of the JSON
 * value. A missing field returns early without a log.
 */
#include "src/ui/NuvEaseField.h"

#include <string>

#include "engine/core/Debug.h"

namespace NuvFramework {

void ReadEase(oto::FieldReader& r, std::string_view name, oto::Ease& field) {
    const auto& json = r.json();
    auto it = json.find(std::string(name));
    if (it == json.end()) return;
    if (it->is_string()) {
        std::string text;
        r(name, text);
        if (auto ease = oto::EaseFromName(text)) {
            field = *ease;
        } else {
            oto::Debug::LogWarning(r.context() + ": field " + std::string(name) + ": no easing named " +
                                   text);
        }
        return;
    }
    int number = static_cast<int>(field);
    r(name, number);
    // Valid numbers run from 0 to kEaseCount - 1; the check comes before the cast, which would
    // accept a number that has no easing.
    if (number >= 0 && number < oto::kEaseCount) {
        field = static_cast<oto::Ease>(number);
    } else {
        oto::Debug::LogWarning(r.context() + ": field " + std::string(name) + ": no easing number " +
                               std::to_string(number));
    }
}

}  // namespace NuvFramework
