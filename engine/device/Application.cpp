/*
 * Answers the game's questions about data folder, language, web addresses and quitting through SDL
 * and the file system, keeping the results in static fields. temporaryCachePath builds on the
 * folder that ChooseDataFolder stored, so the choice has to come first; until then the current
 * folder is used. The language is looked up once and then kept, and a quit is only a flag and a
 * code for the program to read.
 */
#include "engine/device/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Debug.h"

namespace oto {

// The folder is created on each call when missing. A failure raises no exception and the path is
// returned either way.
std::string Application::temporaryCachePath() {
    const std::string path = s_DataPath + "/cache";
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return path;
}

bool Application::ChooseDataFolder(const std::string& requested) {
    std::string path = requested;
    if (path.empty()) {
        if (char* pref = SDL_GetPrefPath("Otoclinic", "otoclinic")) {
            path.assign(pref, std::strlen(pref));
            // SDL allocated this string, so SDL has to free it; path already holds a copy.
            SDL_free(pref);
        } else {
            Debug::LogError(std::string("No per-user data folder: ") + SDL_GetError() + "; using the current folder");
            path = ".";
        }
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path, ec)) {
        Debug::LogError("The data folder " + path + " cannot be created: " + ec.message());
        return false;
    }
    // Stored only after the checks, so a failed choice leaves the earlier folder in place.
    s_DataPath = path;
    return true;
}

// Compares in lower case with '-' turned into '_': "zh-Hant" becomes "zh_hant" and gives
// ChineseTraditional, "zh_CN" gives ChineseSimplified, and a bare "zh" gives Chinese.
SystemLanguage Application::LanguageFromLocale(std::string_view locale) {
    std::string l(locale);
    std::transform(l.begin(), l.end(), l.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::replace(l.begin(), l.end(), '-', '_');
    auto starts = [&](std::string_view p) { return l.rfind(p, 0) == 0; };
    if (starts("zh")) {
        if (l.find("hant") != std::string::npos || l.find("_tw") != std::string::npos ||
            l.find("_hk") != std::string::npos || l.find("_mo") != std::string::npos) {
            return SystemLanguage::ChineseTraditional;
        }
        if (l == "zh") return SystemLanguage::Chinese;
        return SystemLanguage::ChineseSimplified;
    }
    struct Pair {
        const char* prefix;
        SystemLanguage language;
    };
    static const Pair kPairs[] = {{"en", SystemLanguage::English},    {"fr", SystemLanguage::French},
                                  {"de", SystemLanguage::German},     {"it", SystemLanguage::Italian},
                                  {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
                                  {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
                                  {"es", SystemLanguage::Spanish}};
    for (const auto& p : kPairs) {
        // The language code must end after two letters: "es_mx" is Spanish, but "est" falls
        // through to Other.
        if (starts(p.prefix) && (l.size() == 2 || l[2] == '_' || l[2] == '.')) return p.language;
    }
    if (l.empty() || l == "c" || l == "posix") return SystemLanguage::Unknown;
    return SystemLanguage::Other;
}

SystemLanguage Application::systemLanguage() {
    if (s_LanguageSet) return s_Language;
    SystemLanguage found = SystemLanguage::Unknown;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language != nullptr) {
            std::string code = locales[0].language;
            if (locales[0].country != nullptr) code += std::string("_") + locales[0].country;
            found = LanguageFromLocale(code);
        }
        SDL_free(locales);
    }
    // Unknown is kept too, so SDL is asked once. SetSystemLanguage sets the same flag and so takes
    // precedence over the lookup.
    s_Language = found;
    s_LanguageSet = true;
    return found;
}

void Application::OpenURL(const std::string& url) {
    // The hook runs before the scheme test, so it also sees addresses that are then refused.
    if (openUrlHook) openUrlHook(url);
    const bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
    if (!allowed) {
        Debug::LogWarning("OpenURL refused an address that is not http, https or mailto: " + url);
        return;
    }
    if (s_Headless) {
        Debug::Log("OpenURL " + url);
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) Debug::LogWarning(std::string("OpenURL failed: ") + SDL_GetError());
}

void Application::Quit(int exitCode) {
    s_QuitRequested = true;
    s_ExitCode = exitCode;
}

}  // namespace oto
