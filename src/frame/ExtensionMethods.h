#pragma once
// Channel names for people: the display name, and the name used in the version text.
#include <string>

#include "src/frame/MultiPlatformType.h"

class ExtensionMethods {
public:
    static std::string GetName(MultiPlatformType channel);
    static std::string GetVersionPlatform(MultiPlatformType channel);
};
