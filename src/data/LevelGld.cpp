/*
 * Finds a combination's tools by linear scan; the first match wins.
 */
#include "src/data/LevelGld.h"

const LevelGld::ToolList* LevelGld::FindComb(std::string_view pComb) const {
    for (const auto& [name, tools] : AllTools) {
        if (name == pComb) {
            return &tools;
        }
    }
    return nullptr;
}
