/*
 * Holds one shared set of simulation choices and turns text into those choices and, for ad videos,
 * back again. The parsers match exact lowercase words and return nullopt for anything else, so
 * "Watch" or an empty string is left to the caller. Name returns the words ParseAdVideoChoice
 * accepts, so the two must change together.
 */
#include "engine/simsdk/SimSdkSettings.h"

namespace oto::simsdk {

SimSdkSettings& SimSdkSettings::Current() {
    static SimSdkSettings settings;
    return settings;
}

std::optional<AdVideoChoice> ParseAdVideoChoice(std::string_view text) {
    if (text == "watch") return AdVideoChoice::Watch;
    if (text == "close") return AdVideoChoice::Close;
    if (text == "fail") return AdVideoChoice::Fail;
    return std::nullopt;
}

std::optional<StoreLoginChoice> ParseStoreLoginChoice(std::string_view text) {
    if (text == "ok") return StoreLoginChoice::Ok;
    if (text == "fail") return StoreLoginChoice::Fail;
    if (text == "cancel") return StoreLoginChoice::Cancel;
    return std::nullopt;
}

std::optional<PermissionChoice> ParsePermissionChoice(std::string_view text) {
    if (text == "grant") return PermissionChoice::Grant;
    if (text == "deny") return PermissionChoice::Deny;
    if (text == "never") return PermissionChoice::Never;
    return std::nullopt;
}

std::string_view Name(AdVideoChoice choice) {
    switch (choice) {
        case AdVideoChoice::Watch: return "watch";
        case AdVideoChoice::Close: return "close";
        case AdVideoChoice::Fail: return "fail";
    }
    // Reached only by a value outside the enumerators; it reads as the default choice.
    return "watch";
}

}  // namespace oto::simsdk
