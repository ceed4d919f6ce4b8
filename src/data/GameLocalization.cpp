/*
 * Finds the text of a key in the current language and fills numbered parameters into it. Texts
 * come from two stores: mDictionary, a table with a row per key and a column per language picked
 * by mLanguageIndex, and mOldDictionary, the texts of one language. The first lookup picks a
 * language; SetLanguage then goes through LoadAndSelect, which loads by LoadDictionary and Fetch
 * and ends in SelectColumn or Set. SelectColumn empties mOldDictionary and Set resets the index to
 * -1, so a switch leaves one store in use. Formatting runs from FormatList or FormatTextList
 * through TryFormat to FormatArg::Write.
 */
#include "src/data/GameLocalization.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"

namespace {

using oto::Debug;

constexpr std::string_view kHeaderKey = "KEY";
// Widths and precisions beyond these are taken as a broken format, not as a request for
// megabytes of padding.
constexpr int kMaxAlignment = 1000;
constexpr int kMaxPrecision = 99;

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The buffer has room for 64 binary digits, the longest a 64-bit value gets in any base, so the
// error code can be ignored.
void AppendUnsigned(std::uint64_t value, int base, bool upper, std::string& out) {
    char digits[72];
    auto [end, ec] = std::to_chars(digits, digits + sizeof(digits), value, base);
    (void)ec;
    for (char* p = digits; p != end; ++p)
        out += upper && *p >= 'a' && *p <= 'z' ? static_cast<char>(*p - 32) : *p;
}

// Inserts "," between groups of three digits of the whole part at the start of `digits`.
std::string Grouped(std::string_view digits) {
    std::size_t whole = digits.find('.');
    if (whole == std::string_view::npos) whole = digits.size();
    std::string out;
    for (std::size_t i = 0; i < whole; ++i) {
        // Counts from the right end of the whole part: 1234567.50 has 7 whole digits, so commas go
        // in at i = 1 and i = 4, giving 1,234,567.50.
        if (i > 0 && (whole - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    out.append(digits.substr(whole));
    return out;
}

std::string Fixed(double value, int precision) {
    // The largest double has 309 digits before the point; with the point and kMaxPrecision
    // decimals that makes 409 characters, so a larger kMaxPrecision must still fit here.
    char buffer[512];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, precision);
    if (ec != std::errc()) return {};
    return std::string(buffer, end);
}

std::string Shortest(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (ec != std::errc()) return {};
    std::string text(buffer, end);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

// Counts the bytes that aren't UTF-8 continuation bytes (binary 10xxxxxx), so a three-byte Chinese
// character counts once when TryFormat works out the padding.
std::size_t CodePoints(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    }
    return n;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads digits at text[i...] into value (capped just above `cap`); false when there are none.
bool ReadNumber(std::string_view text, std::size_t& i, int cap, int& value) {
    const std::size_t start = i;
    value = 0;
    while (i < text.size() && IsDigit(text[i])) {
        // Growth stops once value exceeds cap, but the digits are still consumed. With cap 99,
        // 12345 leaves 123, which can't overflow and still shows the caller that the limit was
        // passed.
        if (value <= cap) value = value * 10 + (text[i] - '0');
        ++i;
    }
    return i > start;
}

void SkipSpaces(std::string_view text, std::size_t& i) {
    while (i < text.size() && text[i] == ' ') ++i;
}

}  // namespace

// Returns false, with out untouched, when the format string is malformed or doesn't suit the kind
// of value. The format is one letter with optional digits: X4 gives letter X and precision 4,
// while an empty string acts as G.
bool GameLocalization::FormatArg::Write(std::string_view formatString, std::string& out) const {
    if (m_Kind == Kind::Text) {
        out += m_Text;  // texts take no format string
        return true;
    }
    char letter = 'G';
    int precision = -1;
    if (!formatString.empty()) {
        letter = formatString.front();
        std::size_t i = 1;
        if (i < formatString.size()) {
            if (!ReadNumber(formatString, i, kMaxPrecision, precision) || i != formatString.size() ||
                precision > kMaxPrecision) {
                return false;
            }
        }
    }
    const bool upper = letter >= 'A' && letter <= 'Z';
    const char kind = upper ? letter : static_cast<char>(letter - 32);

    if (m_Kind == Kind::Number) {
        const double v = m_Number;
        if (kind != 'G' && kind != 'R' && kind != 'F' && kind != 'N') return false;
        if (std::isnan(v)) {
            out += "NaN";
            return true;
        }
        if (std::isinf(v)) {
            out += v < 0 ? "-Infinity" : "Infinity";
            return true;
        }
        if (kind == 'G' || kind == 'R') {
            out += Shortest(v);
            return true;
        }
        // The sign is left off until after rounding and grouping. -0.001 with F2 becomes 0.00 and,
        // having no digit other than zero, gets no minus; -1234.5 with N1 becomes -1,234.5.
        std::string digits = Fixed(std::fabs(v), precision < 0 ? 2 : precision);
        if (digits.empty()) return false;
        if (kind == 'N') digits = Grouped(digits);
        if (std::signbit(v) && digits.find_first_not_of("0.,") != std::string::npos) out += '-';
        out += digits;
        return true;
    }

    // The magnitude is worked out in unsigned arithmetic, because negating the lowest signed value
    // as a signed number would overflow.
    const bool negative = m_Kind == Kind::Integer && m_Integer < 0;
    const std::uint64_t magnitude =
        m_Kind == Kind::Unsigned ? m_Unsigned
        : negative               ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(m_Integer)
                                 : static_cast<std::uint64_t>(m_Integer);
    std::string digits;
    switch (kind) {
        case 'G':
        case 'D':
            AppendUnsigned(magnitude, 10, false, digits);
            break;
        case 'N':
        case 'F':
            AppendUnsigned(magnitude, 10, false, digits);
            if (kind == 'N') digits = Grouped(digits);
            if (const int decimals = precision < 0 ? 2 : precision; decimals > 0) {
                digits += '.';
                digits.append(static_cast<std::size_t>(decimals), '0');
            }
            break;
        case 'X': {
            // Negative values show their two's complement at the width of their type.
            std::uint64_t bits = m_Kind == Kind::Integer ? static_cast<std::uint64_t>(m_Integer) : m_Unsigned;
            // A shift by 64 is undefined, so eight-byte values skip the mask. For -1 in two bytes
            // the mask is FFFF, and so is the result, instead of sixteen Fs.
            if (m_Bytes < 8) bits &= (std::uint64_t{1} << (8 * m_Bytes)) - 1;
            AppendUnsigned(bits, 16, upper, digits);
            if (precision > 0 && digits.size() < static_cast<std::size_t>(precision)) {
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            }
            out += digits;
            return true;
        }
        default:
            return false;
    }
    // Zeros are added before the sign, so the precision counts digits alone: -42 with D5 gives
    // -00042.
    if (kind == 'D' && precision > 0 && digits.size() < static_cast<std::size_t>(precision)) {
        digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
    }
    if (negative) out += '-';
    out += digits;
    return true;
}

// Copies plain text and replaces each item of the form {number,width:format}. The first error ends
// the call with no value, and the partial output is dropped; the reason goes to error unless that
// is null. Positions in the messages are byte offsets.
std::optional<std::string> GameLocalization::TryFormat(std::string_view format,
                                                       std::span<const FormatArg> args, std::string* error) {
    const auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error != nullptr) *error = std::move(why);
        return std::nullopt;
    };
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    const std::size_t n = format.size();
    while (i < n) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return fail("a '}' at " + std::to_string(i) + " closes nothing (write \"}}\" for the character)");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // For {0,6:F1} and the value 2.5, index is 0, alignment 6 and formatString F1; the value
        // has 3 characters, so 3 spaces go in front. A width of -6 puts them behind.
        const std::size_t itemStart = i;
        ++i;
        int index = 0;
        if (!ReadNumber(format, i, 1000000, index)) {
            return fail("the item at " + std::to_string(itemStart) + " has no parameter number");
        }
        SkipSpaces(format, i);
        int alignment = 0;
        bool leftAlign = false;
        if (i < n && format[i] == ',') {
            ++i;
            SkipSpaces(format, i);
            if (i < n && format[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (!ReadNumber(format, i, kMaxAlignment, alignment) || alignment > kMaxAlignment) {
                return fail("the item at " + std::to_string(itemStart) + " has a bad width");
            }
            SkipSpaces(format, i);
        }
        std::string_view formatString;
        if (i < n && format[i] == ':') {
            const std::size_t start = ++i;
            while (i < n && format[i] != '}' && format[i] != '{') ++i;
            formatString = format.substr(start, i - start);
        }
        if (i >= n || format[i] != '}') {
            return fail("the item at " + std::to_string(itemStart) + " is not closed by '}'");
        }
        ++i;
        if (index < 0 || static_cast<std::size_t>(index) >= args.size()) {
            return fail("parameter {" + std::to_string(index) + "} is not given (" +
                        std::to_string(args.size()) + " given)");
        }
        std::string value;
        if (!args[static_cast<std::size_t>(index)].Write(formatString, value)) {
            return fail("the format \"" + std::string(formatString) + "\" does not apply to parameter {" +
                        std::to_string(index) + "}");
        }
        const std::size_t length = CodePoints(value);
        const std::size_t pad =
            length < static_cast<std::size_t>(alignment) ? static_cast<std::size_t>(alignment) - length : 0;
        if (!leftAlign) out.append(pad, ' ');
        out += value;
        if (leftAlign) out.append(pad, ' ');
    }
    return out;
}

std::string GameLocalization::FormatTextList(std::string_view format, std::span<const FormatArg> args) {
    std::string error;
    if (auto text = TryFormat(format, args, &error)) return std::move(*text);
    Debug::LogWarning("GameLocalization: cannot format \"" + std::string(format) + "\": " + error);
    return std::string(format);
}

// Get returns the key itself when there is no text, so an unknown key is formatted as if it were
// one.
std::string GameLocalization::FormatList(std::string_view key, std::span<const FormatArg> args) {
    std::string text = Get(key);
    std::string error;
    if (auto formatted = TryFormat(text, args, &error)) return std::move(*formatted);
    Debug::LogWarning("GameLocalization: the text of " + Quoted(key) + " is shown unformatted: " + error);
    return text;
}

// Tries the key with kMobileSuffix before the plain key, and the table before mOldDictionary, then
// returns the key itself as a last resort. No warning is logged for a missing text.
std::string GameLocalization::Get(std::string_view key) {
    if (!localizationHasBeenSet) ChooseLanguage();
    std::string mobileKey(key);
    mobileKey += kMobileSuffix;

    const bool useTable = mLanguageIndex != -1;
    const auto column = static_cast<std::size_t>(mLanguageIndex);
    bool tableHasMobile = false;
    if (useTable) {
        if (auto it = mDictionary.find(mobileKey); it != mDictionary.end()) {
            tableHasMobile = true;
            if (column < it->second.size()) return it->second[column];
        }
    }
    // A mobile row in the table blocks the mobile text of mOldDictionary even if the row is too
    // short for the column; the plain key is tried next.
    if (!tableHasMobile) {
        if (auto it = mOldDictionary.find(mobileKey); it != mOldDictionary.end()) return it->second;
    }
    if (useTable) {
        if (auto it = mDictionary.find(key); it != mDictionary.end()) {
            return column < it->second.size() ? it->second[column] : std::string(key);
        }
    }
    if (auto it = mOldDictionary.find(key); it != mOldDictionary.end()) return it->second;
    return std::string(key);
}

// Only the presence of a row counts, whatever its length, so Get may still return the key for want
// of a text in the chosen column. Loading here starts from the stored language, where Get starts
// from the system's.
bool GameLocalization::Exists(std::string_view key) {
    if (!localizationHasBeenSet) SetLanguage(StoredLanguage());
    std::string mobileKey(key);
    mobileKey += kMobileSuffix;
    return mDictionary.contains(mobileKey) || mOldDictionary.contains(mobileKey) ||
           mDictionary.contains(key) || mOldDictionary.contains(key);
}

const GameLocalization::TableMap& GameLocalization::dictionary() {
    if (!localizationHasBeenSet) ChooseLanguage();
    return mDictionary;
}

void GameLocalization::SetDictionary(std::optional<TableMap> table) {
    localizationHasBeenSet = table.has_value();
    mDictionary = table ? std::move(*table) : TableMap{};
}

const std::vector<std::string>& GameLocalization::knownLanguages() {
    if (!localizationHasBeenSet) LoadDictionary(StoredLanguage());
    return mLanguages;
}

const std::string& GameLocalization::language() {
    if (mLanguage.empty()) {
        const std::string fallback = mLanguages.empty() ? SystemLanguageResource() : mLanguages.front();
        mLanguage = oto::PlayerPrefs::GetString(kLanguageKey, fallback);
        // LoadAndSelect assigns to mLanguage while still holding a view of the name, so it gets a
        // copy.
        const std::string name = mLanguage;
        LoadAndSelect(name);
    }
    return mLanguage;
}

void GameLocalization::SetLanguage(std::string_view name) {
    if (mLanguage == name) return;
    // The new name goes in first and is undone only if loading failed, some texts are in use and
    // LoadAndSelect hasn't already put a name back. With nothing loaded yet, the wanted name
    // stays.
    const std::string previous = std::exchange(mLanguage, std::string(name));
    const std::string wanted(name);
    // A name that loads nothing leaves the texts in use, and the name of those texts.
    if (!LoadAndSelect(wanted) && (!mOldDictionary.empty() || mLanguageIndex != -1) && mLanguage == wanted) {
        mLanguage = previous;
    }
}

void GameLocalization::Set(std::string_view languageName, std::string_view bytes) {
    GameByteReader reader{std::string(bytes)};
    Set(languageName, reader.ReadDictionary());
}

// Makes one language's texts current and stores its name in PlayerPrefs. The table stays in
// memory, but an index of -1 makes Get skip it until SelectColumn picks a column again.
void GameLocalization::Set(std::string_view languageName, TextMap texts) {
    mLanguage = std::string(languageName);
    oto::PlayerPrefs::SetString(kLanguageKey, mLanguage);
    mOldDictionary = std::move(texts);
    // The language is chosen now: a later lookup keeps it instead of choosing again.
    localizationHasBeenSet = true;
    mLanguageIndex = -1;
    mLanguages = {mLanguage};
}

void GameLocalization::Load(const oto::TextAsset& asset) {
    Set(asset.name, asset.text);
}

bool GameLocalization::Load(std::string_view resource) {
    auto asset = oto::Resources::LoadText(resource);
    if (!asset) return false;
    Load(*asset);
    return true;
}

bool GameLocalization::LoadCSV(std::string_view bytes) {
    if (bytes.empty()) return false;
    GameByteReader reader{std::string(bytes)};
    const GameBetterList<std::string>* record = reader.ReadCSV();
    // A usable header needs the key column and one language. The check comes before the clear, so
    // a rejected text leaves the current table alone.
    if (record == nullptr || record->size < 2) return false;

    mDictionary.clear();
    std::vector<std::string> cells = record->ToVector();
    // The first header cell is overwritten, so SelectColumn finds the row whatever the text called
    // it. From KEY,en,ja and OK,Yes,Hai the row OK becomes {Yes, Hai}, and column 1 is ja.
    cells[0] = std::string(kHeaderKey);
    mLanguages.assign(cells.begin() + 1, cells.end());
    for (;;) {
        if (cells.size() >= 2 && !cells[0].empty()) {
            std::string key = cells[0];
            try {
                std::vector<std::string> texts(std::make_move_iterator(cells.begin() + 1),
                                               std::make_move_iterator(cells.end()));
                if (auto it = mDictionary.find(key); it != mDictionary.end()) {
                    it->second = std::move(texts);
                    Debug::LogWarning("Localization key '" + key + "' is already present");
                } else {
                    mDictionary.emplace(key, std::move(texts));
                }
            } catch (const std::exception& e) {
                Debug::LogError("Unable to add '" + key + "' to the Localization dictionary.\n" + e.what());
            }
        }
        record = reader.ReadCSV();
        if (record == nullptr) break;
        cells = record->ToVector();
    }
    return true;
}

// The language stored in PlayerPrefs isn't erased, so StoredLanguage still returns it afterwards.
void GameLocalization::Reset() {
    loadFunction = nullptr;
    localizationHasBeenSet = false;
    gameLanguage = GameLanguage::English;
    mLanguage.clear();
    mLanguages.clear();
    mOldDictionary.clear();
    mDictionary.clear();
    mLanguageIndex = -1;
}

std::string GameLocalization::SystemLanguageResource() {
    return std::string(GameLanguageResource(GameLanguageFromSystem(oto::Application::systemLanguage())));
}

void GameLocalization::ChooseLanguage() {
    if (localizationHasBeenSet) return;
    gameLanguage = GameLanguageFromSystem(oto::Application::systemLanguage());
    // With the flag already set, LoadDictionary skips kTableResource and goes straight to the
    // per-language text. It also keeps later lookups from choosing again after a failed load.
    localizationHasBeenSet = true;
    SetLanguage(GameLanguageResource(gameLanguage));
}

// Makes the named language current, or returns false if no texts were found for it. An empty name
// succeeds while mOldDictionary has texts; otherwise it clears both stores and the stored choice.
bool GameLocalization::LoadAndSelect(std::string_view name) {
    if (name.empty()) {
        if (!mOldDictionary.empty()) return true;
        mOldDictionary.clear();
        mDictionary.clear();
        oto::PlayerPrefs::DeleteKey(kLanguageKey);
        return false;
    }
    if (mDictionary.empty() && !LoadDictionary(name)) return false;
    // SelectColumn resets the index even when it fails, so the old one is saved here for the way
    // back.
    const int previousColumn = mLanguageIndex;
    if (SelectColumn(name)) return true;
    if (mDictionary.empty()) return !mOldDictionary.empty();

    // A table is loaded but has no such column. The name may still be a per-language text; if
    // it is not, the texts in use stay (the table is not dropped for a name it lacks).
    if (std::optional<std::string> bytes = Fetch(name)) {
        Set(name, *bytes);
        return true;
    }
    if (previousColumn != -1) {
        mLanguageIndex = previousColumn;
        const auto header = mDictionary.find(kHeaderKey);
        if (header != mDictionary.end() && static_cast<std::size_t>(previousColumn) < header->second.size()) {
            // SetLanguage has already put the new name in mLanguage, so the header supplies the
            // one that matches the restored column.
            mLanguage = header->second[static_cast<std::size_t>(previousColumn)];
        }
    }
    Debug::LogWarning("GameLocalization: no language " + Quoted(name) +
                      ": neither a column of the table nor a text resource");
    return false;
}

// The table is tried once, while the flag is unset; failing that, the name is fetched as a
// per-language text. True after loading a table doesn't mean that name is one of its columns,
// which is left to SelectColumn.
bool GameLocalization::LoadDictionary(std::string_view name) {
    if (!localizationHasBeenSet) {
        std::optional<std::string> table = Fetch(kTableResource);
        localizationHasBeenSet = true;
        if (table && LoadCSV(*table)) return true;
    }
    if (name.empty()) return false;
    std::optional<std::string> bytes = Fetch(name);
    if (!bytes) return false;
    Set(name, *bytes);
    return true;
}

// The index goes to -1 first, so any failure leaves no column selected. A name's position in the
// header is also the position of its text in each row, since LoadCSV cuts the key off both.
bool GameLocalization::SelectColumn(std::string_view name) {
    mLanguageIndex = -1;
    if (mDictionary.empty()) return false;
    const auto header = mDictionary.find(kHeaderKey);
    if (header == mDictionary.end()) return false;
    for (std::size_t i = 0; i < header->second.size(); ++i) {
        if (header->second[i] != name) continue;
        mOldDictionary.clear();
        mLanguageIndex = static_cast<int>(i);
        mLanguage = std::string(name);
        oto::PlayerPrefs::SetString(kLanguageKey, mLanguage);
        return true;
    }
    return false;
}

// A loadFunction replaces the resource system completely: when it finds nothing, Resources isn't
// asked.
std::optional<std::string> GameLocalization::Fetch(std::string_view name) {
    if (loadFunction) return loadFunction(name);
    auto asset = oto::Resources::LoadText(name);
    if (!asset) return std::nullopt;
    return asset->text;
}

// The system language is just the default for this read and isn't stored by it.
std::string GameLocalization::StoredLanguage() {
    return oto::PlayerPrefs::GetString(kLanguageKey, SystemLanguageResource());
}
