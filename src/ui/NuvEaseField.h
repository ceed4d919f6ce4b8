#pragma once
// Easing fields in templates: a Penner name ("OutBack", "ease-out-back") or the curve's number.
#include <string_view>

#include "engine/assets/FieldReader.h"
#include "engine/tween/Ease.h"

namespace NuvFramework {

// Reads `name` into `field` when the template has it; an unknown name is logged and the field
// keeps its value.
void ReadEase(oto::FieldReader& r, std::string_view name, oto::Ease& field);

}  // namespace NuvFramework
