#include "ContentParts.h"

namespace content {

void BuildHud(ContentOut& /*out*/) {}

}  // namespace content
