// Any bytes as localization texts. The first byte picks the device language and which entry
// point reads the rest; the rest is read as a per-language text, as the multi-language table,
// served as every text resource, and used as a format. Nothing may crash, every text handed
// out must be valid UTF-8, and the lookups must agree with what the reader parsed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"
#include "src/data/GameByteReader.h"
#include "src/data/GameLocalization.h"

namespace oto {

// The fuzz build has no SDL: the device language is whatever the input chose.
SystemLanguage Application::systemLanguage() {
    return s_Language;
}

}  // namespace oto

namespace {

void Check(bool pOk) {
    if (!pOk) std::abort();
}

bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
        const unsigned char c = b(i);
        std::size_t n = 0;
        if (c < 0x80)
            n = 1;
        else if (c >= 0xC2 && c <= 0xDF)
            n = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            n = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            n = 4;
        else
            return false;
        if (i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k) {
            if ((b(i + k) & 0xC0) != 0x80) return false;
        }
        if (n == 3 && ((c == 0xE0 && b(i + 1) < 0xA0) || (c == 0xED && b(i + 1) >= 0xA0))) return false;
        if (n == 4 && ((c == 0xF0 && b(i + 1) < 0x90) || (c == 0xF4 && b(i + 1) >= 0x90))) return false;
        i += n;
    }
    return true;
}

// Braces doubled, so that formatting the result gives the text back.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '{' || c == '}') out += c;
    }
    return out;
}

void CheckPerLanguage(const std::string& text) {
    GameByteReader reader(text);
    const GameByteReader::Dictionary dict = reader.ReadDictionary();
    Check(!reader.canRead());
    for (const auto& [key, value] : dict) {
        Check(!key.empty() && !value.empty());
        Check(GameByteReader::Trim(key) == key);
        Check(key.find_first_of("\r\n=") == std::string::npos);
        Check(IsValidUtf8(key) && IsValidUtf8(value));
    }

    GameLocalization::Set("fuzz", text);
    for (const auto& [key, value] : dict) {
        const std::string found = GameLocalization::Get(key);
        auto mobile = dict.find(key + std::string(GameLocalization::kMobileSuffix));
        Check(found == (mobile != dict.end() ? mobile->second : value));
        Check(GameLocalization::Exists(key));
    }
    // A key the text does not hold (nor its mobile form) reads as itself.
    const std::string probe = "\x01 not a key";
    if (!dict.contains(probe) && !dict.contains(probe + std::string(GameLocalization::kMobileSuffix))) {
        Check(GameLocalization::Get(probe) == probe);
    }
}

void CheckTable(const std::string& text) {
    GameByteReader reader(text);
    int headerCells = 0;
    bool first = true;
    while (const GameBetterList<std::string>* record = reader.ReadCSV()) {
        Check(record->size >= 1 && record->size <= record->capacity());
        for (const std::string& cell : *record) Check(IsValidUtf8(cell));
        if (first) headerCells = record->size;
        first = false;
    }
    Check(!reader.canRead());

    // The table loads exactly when its header has a key cell and at least one language.
    const bool loaded = GameLocalization::LoadCSV(text);
    Check(loaded == (headerCells >= 2));
    if (!loaded) return;
    const auto languages = GameLocalization::knownLanguages();
    Check(languages.size() == static_cast<std::size_t>(headerCells - 1));
    Check(GameLocalization::dictionary().contains("KEY"));
    for (std::size_t i = 0; i < languages.size() && i < 8; ++i) {
        GameLocalization::SetLanguage(languages[i]);
        for (const auto& [key, texts] : GameLocalization::dictionary()) {
            Check(!key.empty());
            Check(IsValidUtf8(GameLocalization::Get(key)));
        }
    }
}

void CheckFormat(const std::string& text) {
    using Arg = GameLocalization::FormatArg;
    const std::array<Arg, 4> args = {Arg(-42), Arg(3.5), Arg("耳"), Arg(7u)};
    std::string error;
    if (auto formatted = GameLocalization::TryFormat(text, args, &error)) {
        if (IsValidUtf8(text)) Check(IsValidUtf8(*formatted));
    } else {
        Check(!error.empty());
        Check(GameLocalization::FormatTextList(text, args) == text);
    }
    Check(GameLocalization::TryFormat(Escaped(text), {}) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        oto::Debug::SetStderrEnabled(false);  // duplicates and bad formats warn a lot
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;

    const unsigned char control = data[0];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    oto::Application::SetSystemLanguage(static_cast<oto::SystemLanguage>(control % 14));
    oto::PlayerPrefs::DeleteAll();
    GameLocalization::Reset();

    CheckPerLanguage(text);
    GameLocalization::Reset();
    CheckTable(text);
    CheckFormat(text);

    // The bytes as every text resource: the first lookup, or another first call, chooses a
    // language and reads the table or the per-language text from them.
    GameLocalization::Reset();
    GameLocalization::loadFunction = [&text, control](std::string_view name) -> std::optional<std::string> {
        if ((control & 0x40) != 0 && name == GameLocalization::kTableResource) return std::nullopt;
        return text;
    };
    switch ((control >> 4) & 3) {
        case 0:
            Check(IsValidUtf8(GameLocalization::Get("k")));
            break;
        case 1:
            (void)GameLocalization::Exists("k");
            break;
        case 2:
            (void)GameLocalization::knownLanguages();
            break;
        default:
            (void)GameLocalization::language();
            break;
    }
    Check(IsValidUtf8(GameLocalization::Get("k")));
    Check(IsValidUtf8(GameLocalization::Format("k", 1, "two")));
    GameLocalization::Reset();
    return 0;
}
