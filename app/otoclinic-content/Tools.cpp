#include "ContentParts.h"

namespace content {

void BuildTools(ContentOut& /*out*/) {}

}  // namespace content
