#pragma once
// The application services the game sees: the running platform, the development-run flag
// (the common engine's "inside the editor"), the data folder, the system language, the screen,
// opening a web address, and quitting. Set up once by the program from its command line.
#include <functional>
#include <string>
#include <string_view>

namespace oto {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };

enum class SystemLanguage {
    Unknown,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    English,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
    Other
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Application {
public:
    [[nodiscard]] static RuntimePlatform platform() { return s_Platform; }
    static void SetPlatform(RuntimePlatform p) { s_Platform = p; }
    [[nodiscard]] static bool isMobilePlatform() {
        return s_Platform == RuntimePlatform::Android || s_Platform == RuntimePlatform::IPhonePlayer;
    }
    // True in a development run (--dev): SDK calls are skipped as in the common engine's editor.
    [[nodiscard]] static bool isEditor() { return s_Editor; }
    static void SetEditor(bool value) { s_Editor = value; }
    [[nodiscard]] static bool isHeadless() { return s_Headless; }
    static void SetHeadless(bool value) { s_Headless = value; }

    // The per-user writable folder (no trailing slash). Chosen by --data-dir, else the platform's
    // per-user folder. Created when missing.
    [[nodiscard]] static const std::string& persistentDataPath() { return s_DataPath; }
    [[nodiscard]] static std::string temporaryCachePath();
    // Picks the data folder: `requested` when not empty, else the platform's per-user folder.
    // Returns false (and logs) when it cannot be created.
    static bool ChooseDataFolder(const std::string& requested);

    [[nodiscard]] static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language) { s_Language = language; s_LanguageSet = true; }
    // A locale code ("zh_CN", "zh-Hant", "fr") to a language.
    [[nodiscard]] static SystemLanguage LanguageFromLocale(std::string_view locale);

    // Opens http, https and mailto addresses in the system browser (logged when headless); any
    // other scheme is refused with a log line.
    static void OpenURL(const std::string& url);
    // Hook for tests and the debug tools: sees every address asked for.
    static inline std::function<void(const std::string&)> openUrlHook;

    // Asks the program to end after the current frame.
    static void Quit(int exitCode = 0);
    [[nodiscard]] static bool quitRequested() { return s_QuitRequested; }
    [[nodiscard]] static int exitCode() { return s_ExitCode; }
    static void ResetQuit() { s_QuitRequested = false; s_ExitCode = 0; }

    [[nodiscard]] static std::string version() { return "0.1.0"; }
    [[nodiscard]] static std::string identifier() { return "com.otoclinic.game"; }

private:
    static inline RuntimePlatform s_Platform = RuntimePlatform::LinuxPlayer;
    static inline bool s_Editor = false;
    static inline bool s_Headless = false;
    static inline std::string s_DataPath = ".";
    static inline SystemLanguage s_Language = SystemLanguage::English;
    static inline bool s_LanguageSet = false;
    static inline bool s_QuitRequested = false;
    static inline int s_ExitCode = 0;
};

// Screen size in pixels and the safe area; set by the window (or the headless size).
class Screen {
public:
    [[nodiscard]] static int width() { return s_Width; }
    [[nodiscard]] static int height() { return s_Height; }
    [[nodiscard]] static Rect safeArea() { return s_HasSafeArea ? s_SafeArea : Rect{0, 0, float(s_Width), float(s_Height)}; }
    static void SetSize(int width, int height) { s_Width = width; s_Height = height; }
    static void SetSafeArea(const Rect& area) { s_SafeArea = area; s_HasSafeArea = true; }
    static void ClearSafeArea() { s_HasSafeArea = false; }
    // Keep-awake and multi-touch switches (the window honours them); every finger counts until
    // multi-touch is switched off, as in the common engine.
    static inline bool sleepTimeoutNever = false;
    static inline bool multiTouchEnabled = true;

private:
    static inline int s_Width = 720;
    static inline int s_Height = 1280;
    static inline Rect s_SafeArea;
    static inline bool s_HasSafeArea = false;
};

}  // namespace oto
