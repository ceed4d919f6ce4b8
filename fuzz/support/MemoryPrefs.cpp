// The fuzz targets keep the key-value store in memory: the same interface as the SQLite store,
// without SQLite or files, so a target that stores a value builds from a handful of sources.
#include <map>
#include <memory>
#include <string>

#include "engine/device/PlayerPrefs.h"

namespace oto {

// A key lives in at most one of the three maps, because each setter erases it from all of them
// before inserting. The std::less<> comparators let find and contains take a string_view without
// building a std::string.
struct KeyValueStore::Impl {
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::string, std::less<>> strings;

    void Erase(std::string_view key) {
        if (auto it = ints.find(key); it != ints.end()) ints.erase(it);
        if (auto it = floats.find(key); it != floats.end()) floats.erase(it);
        if (auto it = strings.find(key); it != strings.end()) strings.erase(it);
    }
};

KeyValueStore::KeyValueStore(const std::string&) : m_Impl(std::make_unique<Impl>()) {}
KeyValueStore::~KeyValueStore() = default;
// False because no database stands behind the store; reads and writes still work on the maps.
bool KeyValueStore::IsOpen() const {
    return false;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    // Values are not converted between types: after SetFloat("a", 1.5f), GetInt("a", 7) finds
    // nothing in ints and returns 7.
    auto it = m_Impl->ints.find(key);
    return it != m_Impl->ints.end() ? it->second : defaultValue;
}
float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = m_Impl->floats.find(key);
    return it != m_Impl->floats.end() ? it->second : defaultValue;
}
std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_Impl->strings.find(key);
    return it != m_Impl->strings.end() ? it->second : std::string(defaultValue);
}
void KeyValueStore::SetInt(std::string_view key, int value) {
    // Needed before emplace, which leaves an existing entry untouched: without it a second SetInt
    // would keep the old number, and a value of another type would survive beside the new one.
    m_Impl->Erase(key);
    m_Impl->ints.emplace(std::string(key), value);
}
void KeyValueStore::SetFloat(std::string_view key, float value) {
    m_Impl->Erase(key);
    m_Impl->floats.emplace(std::string(key), value);
}
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    m_Impl->Erase(key);
    m_Impl->strings.emplace(std::string(key), std::string(value));
}
bool KeyValueStore::HasKey(std::string_view key) const {
    return m_Impl->ints.contains(key) || m_Impl->floats.contains(key) || m_Impl->strings.contains(key);
}
void KeyValueStore::DeleteKey(std::string_view key) {
    m_Impl->Erase(key);
}
void KeyValueStore::DeleteAll() {
    *m_Impl = Impl{};
}
bool KeyValueStore::CheckIntegrity() const {
    return true;
}

namespace {
std::unique_ptr<KeyValueStore> g_Store;
}  // namespace

void PlayerPrefs::Open(const std::string& databasePath) {
    // The path is ignored by the constructor, so opening the same path again starts empty and
    // drops what the previous store held.
    g_Store = std::make_unique<KeyValueStore>(databasePath);
}
void PlayerPrefs::Close() {
    g_Store.reset();
}
// Creates an empty store on first use or after Close, so callers need not call Open. The returned
// reference dies with the store at the next Open or Close.
KeyValueStore& PlayerPrefs::Store() {
    if (!g_Store) g_Store = std::make_unique<KeyValueStore>(std::string());
    return *g_Store;
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return true; }

}  // namespace oto
