/*
 * Maps a channel to its texts through fixed cases, with ToString(channel) as the fallback in both
 * functions.
 */
#include "src/frame/ExtensionMethods.h"

std::string ExtensionMethods::GetName(MultiPlatformType channel) {
    switch (channel) {
        case MultiPlatformType::EmptyPack: return "白包";
        case MultiPlatformType::JuLiang: return "巨量";
        case MultiPlatformType::ShunWan: return "瞬玩";
        case MultiPlatformType::YingYongBao: return "应用宝";
        case MultiPlatformType::P233: return "233小游戏";
        case MultiPlatformType::P2345: return "2345";
        // A channel without a case still gets a readable name, so adding an enum value does not
        // require a case here.
        default: return ToString(channel);
    }
}

std::string ExtensionMethods::GetVersionPlatform(MultiPlatformType channel) {
    return channel == MultiPlatformType::EmptyPack ? "Empty" : ToString(channel);
}
