#pragma once
// Text keys to the player's language. Nothing initialises it: the first lookup picks the
// language from the device's system language and loads that language's text resource
// ("language_en", "language_zh_hans", ...). A key without a text comes back unchanged, so a
// missing text shows its key. A " Mobile" variant of a key ("txt_x Mobile") wins over the key.
//
// Two formats are read (GameByteReader): the per-language "key = value" texts, which the game
// ships, and an optional multi-language table "GameLocalization" (a header "KEY,<language>,..."
// then "key,<text>,<text>,..."), which is used when a language is set by a column name.
//
// The chosen language name is kept in the key-value store under "Language". Main thread only.
#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/Resources.h"
#include "src/data/GameByteReader.h"
#include "src/data/GameLanguage.h"

class GameLocalization {
  public:
    using TextMap = GameByteReader::Dictionary;
    // Key -> one text per language column; "KEY" holds the column names.
    using TableMap = std::map<std::string, std::vector<std::string>, std::less<>>;
    // Text-resource name -> its bytes, or nothing when there is no such resource.
    using LoadFunction = std::function<std::optional<std::string>(std::string_view name)>;

    static constexpr std::string_view kLanguageKey = "Language";
    static constexpr std::string_view kTableResource = "GameLocalization";
    static constexpr std::string_view kMobileSuffix = " Mobile";

    // One parameter of Format: a text, a whole number or a number with a fraction.
    class FormatArg {
      public:
        enum class Kind { Text, Integer, Unsigned, Number };

        FormatArg(std::string_view text) : m_Kind(Kind::Text), m_Text(text) {}
        FormatArg(const std::string& text) : m_Kind(Kind::Text), m_Text(text) {}
        FormatArg(const char* text) : m_Kind(Kind::Text), m_Text(text != nullptr ? text : "") {}
        FormatArg(bool value) : m_Kind(Kind::Text), m_Text(value ? "True" : "False") {}
        template <class T>
        requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>) FormatArg(T value) {
            if constexpr (std::same_as<T, char>) {
                m_Kind = Kind::Text;
                m_Text = std::string(1, value);
            } else if constexpr (std::is_floating_point_v<T>) {
                m_Kind = Kind::Number;
                m_Number = static_cast<double>(value);
            } else if constexpr (std::is_signed_v<T>) {
                m_Kind = Kind::Integer;
                m_Integer = static_cast<std::int64_t>(value);
                m_Bytes = sizeof(T);
            } else {
                m_Kind = Kind::Unsigned;
                m_Unsigned = static_cast<std::uint64_t>(value);
                m_Bytes = sizeof(T);
            }
        }

        // The parameter written with a format string ("D3", "X", "F2", "N0", "" ...). False
        // when the format string does not apply to the parameter.
        bool Write(std::string_view formatString, std::string& out) const;

      private:
        Kind m_Kind = Kind::Text;
        std::string m_Text;
        std::int64_t m_Integer = 0;
        std::uint64_t m_Unsigned = 0;
        double m_Number = 0;
        std::size_t m_Bytes = 8;
    };

    // When set, text resources are fetched through it instead of the resource folder.
    static inline LoadFunction loadFunction;
    // A language has been chosen (the first lookup chooses one from the system language).
    static inline bool localizationHasBeenSet = false;
    // The language chosen from the system language.
    static inline GameLanguage gameLanguage = GameLanguage::English;

    // The text of `key` in the current language, or `key` itself.
    static std::string Get(std::string_view key);
    static std::string Localize(std::string_view key) { return Get(key); }

    // Get(key) as a composite format: "{0}", "{1:D3}", "{0,5}", "{{" and "}}". A malformed
    // format or a parameter that is not given is logged and the text comes back unformatted.
    template <class... Args>
    static std::string Format(std::string_view key, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return FormatList(key, list);
    }
    static std::string FormatList(std::string_view key, std::span<const FormatArg> args);

    // The same composite formatting on a text that is not a key (key patterns such as
    // "txt_doctor_title_{0:D3}"). On failure logs and returns `format` as it is.
    template <class... Args>
    static std::string FormatText(std::string_view format, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return FormatTextList(format, list);
    }
    static std::string FormatTextList(std::string_view format, std::span<const FormatArg> args);
    // The formatted text, or nothing with the reason in `error`. Never logs.
    static std::optional<std::string> TryFormat(std::string_view format, std::span<const FormatArg> args,
                                                std::string* error = nullptr);

    // Whether `key` + " Mobile" or `key` has a text in either map.
    static bool Exists(std::string_view key);
    static bool isActive() { return true; }

    // The multi-language table. Reading it chooses the language first if none is chosen;
    // setting it (nothing clears it) marks the language as chosen when a table is given.
    static const TableMap& dictionary();
    static void SetDictionary(std::optional<TableMap> table);

    // The language names known: the table's columns, or the one per-language resource loaded.
    static const std::vector<std::string>& knownLanguages();

    // The current language name: a resource name ("language_en") or a column of the table.
    static const std::string& language();
    // Loads and selects a language by name when it differs from the current one.
    static void SetLanguage(std::string_view name);

    // Makes a per-language text current under `languageName`.
    static void Set(std::string_view languageName, std::string_view bytes);
    static void Set(std::string_view languageName, TextMap texts);
    // The per-language text of a text asset (or of the text resource named `resource`), named
    // after it. False when there is no such resource.
    static void Load(const oto::TextAsset& asset);
    static bool Load(std::string_view resource);

    // Loads the multi-language table; false (and nothing changed) when the bytes hold no header
    // of at least two cells.
    static bool LoadCSV(std::string_view bytes);

    // Back to the launch state, hook included (tests, the debug data wipe).
    static void Reset();

    // The resource the system language reads ("language_zh_hans" on a Chinese device).
    static std::string SystemLanguageResource();

  private:
    static void ChooseLanguage();
    static bool LoadAndSelect(std::string_view name);
    static bool LoadDictionary(std::string_view name);
    static bool SelectColumn(std::string_view name);
    static std::optional<std::string> Fetch(std::string_view name);
    static std::string StoredLanguage();

    static inline std::string mLanguage;
    static inline std::vector<std::string> mLanguages;
    static inline TextMap mOldDictionary;
    static inline TableMap mDictionary;
    static inline int mLanguageIndex = -1;
};
