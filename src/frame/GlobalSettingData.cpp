/*
 * Holds the one settings object, read from JSON on first use, and answers which channel is current
 * and what the appinfo document says about it. Loading runs in a fixed order: fields, then the
 * channel override, then InitForRunning, which drops the cached lookups. Later queries fill those
 * caches step by step, from the selected entry to its name, its appinfo section and single keys.
 * The channel id is drawn by weight once and then kept in PlayerPrefs.
 */
#include "src/frame/GlobalSettingData.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <map>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/device/Application.h"
#include "engine/device/PlayerPrefs.h"

namespace NuvFramework {
namespace {

// LoadFromText and ResetInstance destroy the current object, so references and pointers obtained
// from it must not be kept across those calls.
std::unique_ptr<GlobalSettingData> g_Instance;
// Kept outside the instance so that it can be set before the first load and survives a reload.
std::optional<MultiPlatformType> g_ChannelOverride;

// A channel weight: an integer given as a JSON number or as text; 0 when it does not parse as
// a 32-bit integer.
int ParseRate(const nlohmann::json& rate) {
    // Unsigned first: read as signed, a number above the signed range would wrap negative.
    if (rate.is_number_unsigned()) {
        const unsigned long long v = rate.get<unsigned long long>();
        return v > static_cast<unsigned long long>(INT_MAX) ? 0 : static_cast<int>(v);
    }
    if (rate.is_number_integer()) {
        const long long v = rate.get<long long>();
        return (v < INT_MIN || v > INT_MAX) ? 0 : static_cast<int>(v);
    }
    // Outer spaces and one plus sign are removed first, because from_chars accepts neither. " +50
    // " gives 50, while "50%" gives 0 because parsing must reach the end of the text.
    if (rate.is_string()) {
        std::string s = rate.get<std::string>();
        size_t b = 0;
        size_t e = s.size();
        while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
        while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
        const char* first = s.data() + b;
        const char* last = s.data() + e;
        if (first != last && *first == '+') ++first;
        int value = 0;
        auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec == std::errc() && ptr == last && first != last) return value;
    }
    return 0;
}

// A number becomes its JSON text, so the ids 12 and "12" count as the same id.
std::string IdText(const nlohmann::json& id) {
    if (id.is_string()) return id.get<std::string>();
    if (id.is_null()) return "";
    return id.dump();
}

}  // namespace

// These defaults make GooglePlay the current channel when no settings can be read.
GlobalSettingData::GlobalSettingData() {
    allPlatformItems.emplace_back(MultiPlatformType::iOS, false);
    allPlatformItems.emplace_back(MultiPlatformType::GooglePlay, true);
}

void GlobalSettingData::Fields(oto::FieldReader& f) {
    f("isDebugMode", isDebugMode)("EnableGUIDebug", EnableGUIDebug)("IsEmptyPackage", IsEmptyPackage)(
        "EnableAnalysisLog", EnableAnalysisLog)("allPlatformItems", allPlatformItems)("AppInfoTxt", AppInfoTxt)(
        "CurLanguage", CurLanguage);
}

GlobalSettingData& GlobalSettingData::LoadFromText(const std::string& json) {
    g_Instance = std::make_unique<GlobalSettingData>();
    // The last argument turns exceptions off: bad JSON yields a discarded value, and the defaults
    // stay in force.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        oto::Debug::LogError("GlobalSettingData 配置文件无法解析，使用默认设置");
    } else {
        oto::FieldReader reader(doc, nullptr, "GlobalSettingData");
        g_Instance->Fields(reader);
        for (const auto& key : reader.UnusedKeys({})) oto::Debug::LogWarning("GlobalSettingData has no field " + key);
    }
    // Must follow Fields, which reads the channel list that the override edits, and precede
    // InitForRunning, which clears the cached index into that list.
    g_Instance->ApplyChannelOverride();
    g_Instance->InitForRunning();
    return *g_Instance;
}

GlobalSettingData& GlobalSettingData::Instance() {
    if (g_Instance) return *g_Instance;
    auto text = oto::Resources::LoadText("GlobalSettingData");
    if (!text) {
        oto::Debug::LogError("未发现 GlobalSettingData 配置文件，使用默认设置");
        g_Instance = std::make_unique<GlobalSettingData>();
        g_Instance->ApplyChannelOverride();
        g_Instance->InitForRunning();
        return *g_Instance;
    }
    return LoadFromText(text->text);
}

// An unknown name leaves an earlier override in place. With no instance yet, the channel is only
// remembered and takes effect at load.
bool GlobalSettingData::SetChannelOverride(const std::string& channelName) {
    auto channel = MultiPlatformTypeFromName(channelName);
    if (!channel) {
        oto::Debug::LogError("No channel is named " + channelName);
        return false;
    }
    g_ChannelOverride = channel;
    if (g_Instance) {
        g_Instance->ApplyChannelOverride();
        g_Instance->InitForRunning();
    }
    return true;
}

void GlobalSettingData::ResetInstance() {
    g_Instance.reset();
    g_ChannelOverride.reset();
}

// Leaves exactly one entry selected. With iOS off and GooglePlay on, an override to iOS swaps the
// two; an override to XiaoMi turns both off and appends a selected XiaoMi entry. Appending can
// move the list's storage, so pointers from CurPlatform do not outlive this call.
void GlobalSettingData::ApplyChannelOverride() {
    if (!g_ChannelOverride) return;
    bool found = false;
    for (auto& item : allPlatformItems) {
        item.isSelected = !found && item.curPlatform == *g_ChannelOverride;
        found = found || item.isSelected;
    }
    if (!found) allPlatformItems.emplace_back(*g_ChannelOverride, true);
}

void GlobalSettingData::InitForRunning() {
    // m_CurPlatformData points into m_AppInfoData, so the two must be dropped together.
    m_AppInfoData.reset();
    m_CurPlatformData = nullptr;
    m_CurPlatform.reset();
    if (oto::Application::isEditor()) {
        const std::string name = CurPlatformName();
        if (LastSelectPlatform() != name) {
            // In the editor a change of platform erases the stored channel id, since it was drawn
            // from the other platform's list; CurChanelId then draws a new one.
            oto::PlayerPrefs::SetString(kCurChanelIdKey, "");
            SetLastSelectPlatform(name);
        }
    }
    oto::Debug::Log("GlobalSettingData -> InitForRunning ");
}

// The first selected entry wins. Its index is cached rather than its address, and a search that
// finds nothing is repeated on the next call.
const MultiPlatformItem* GlobalSettingData::CurPlatform() {
    if (m_CurPlatform) return &allPlatformItems[static_cast<size_t>(*m_CurPlatform)];
    for (size_t i = 0; i < allPlatformItems.size(); ++i) {
        if (allPlatformItems[i].isSelected) {
            m_CurPlatform = static_cast<int>(i);
            return &allPlatformItems[i];
        }
    }
    return nullptr;
}

MultiPlatformType GlobalSettingData::CurPlatformType() {
    if (const MultiPlatformItem* item = CurPlatform()) return item->curPlatform;
    // The flag limits the error to once per instance, as this query may be made often.
    if (!m_WarnedNoChannel) {
        m_WarnedNoChannel = true;
        oto::Debug::LogError("GlobalSettingData: no channel entry is selected; GooglePlay is used");
    }
    return MultiPlatformType::GooglePlay;
}

const nlohmann::json& GlobalSettingData::AppInfoData() {
    if (m_AppInfoData) return *m_AppInfoData;
    auto text = oto::Resources::LoadText(AppInfoTxt);
    if (!text) {
        oto::Debug::LogError("未发现 appinfo 文件[" + AppInfoTxt + "]，请检查！");
        // Caching an empty object keeps later calls from loading the file and logging the error
        // again.
        m_AppInfoData = nlohmann::json::object();
        return *m_AppInfoData;
    }
    nlohmann::json doc = nlohmann::json::parse(text->text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        oto::Debug::LogError("appinfo 文件[" + AppInfoTxt + "]解析失败，请检查appinfo文件！");
        doc = nlohmann::json::object();
    }
    m_AppInfoData = std::move(doc);
    return *m_AppInfoData;
}

const nlohmann::json* GlobalSettingData::CurPlatformData() {
    if (m_CurPlatformData != nullptr) return m_CurPlatformData;
    const std::string name = CurPlatformName();
    const nlohmann::json& doc = AppInfoData();
    auto it = doc.find(name);
    if (it == doc.end()) {
        oto::Debug::Log("未发现平台[" + name + "]的配置，请检查appinfo文件！");
        return nullptr;
    }
    // The address stays valid because the document is cached in m_AppInfoData until InitForRunning
    // clears it. A missing platform is not cached, so each such call searches and logs again.
    m_CurPlatformData = &*it;
    return m_CurPlatformData;
}

// Null means that the platform has no section, or that its section lacks the key or is not an
// object. A key holding JSON null still gives a non-null pointer.
const nlohmann::json* GlobalSettingData::HasDataByKey(const std::string& key) {
    const nlohmann::json* data = CurPlatformData();
    if (data == nullptr) return nullptr;
    if (data->is_object()) {
        if (auto it = data->find(key); it != data->end()) return &*it;
    }
    oto::Debug::Log("当前平台[" + CurPlatformName() + "]未配置 " + key + " 的key，功能未开启");
    return nullptr;
}

std::string GlobalSettingData::LastSelectPlatform() const {
    return oto::PlayerPrefs::GetString(kLastSelectPlatformKey, "");
}

void GlobalSettingData::SetLastSelectPlatform(const std::string& value) {
    oto::PlayerPrefs::SetString(kLastSelectPlatformKey, value);
}

std::string GlobalSettingData::CurChanelId() {
    const std::string name = CurPlatformName();
    const std::string stored = oto::PlayerPrefs::GetString(kCurChanelIdKey, "");
    if (!stored.empty()) {
        oto::Debug::Log("Chanel Id 已经存在 为[" + stored + "]");
        // Recording the platform beside the id keeps InitForRunning from erasing the id at the
        // next editor start on the same platform.
        SetLastSelectPlatform(name);
        return stored;
    }
    const nlohmann::json* data = CurPlatformData();
    // The "None_" results are not stored, so a later call tries again.
    if (data == nullptr) return "None_EmptyPlatform";
    if (!data->is_object() || !data->contains("chanelIds")) {
        oto::Debug::Log("未发现平台[" + name + "]的ChanelId配置，请检查appinfo文件！");
        return "None_EmptyChanelKey";
    }
    // The contains check above is required: operator[] on a const JSON object must not be given an
    // absent key.
    const nlohmann::json& ids = (*data)["chanelIds"];
    if (!ids.is_array()) {
        oto::Debug::Log("平台[" + name + "]的ChanelId配置不是数组，请检查appinfo文件！");
        return "None_EmptyChanelArray";
    }
    std::vector<std::pair<std::string, int>> weights;  // insertion order
    for (const auto& entry : ids) {
        if (!entry.is_object()) continue;
        const std::string id = IdText(entry.contains("id") ? entry["id"] : nlohmann::json());
        const int rate = entry.contains("rate") ? ParseRate(entry["rate"]) : 0;
        bool seen = false;
        for (const auto& w : weights) seen = seen || w.first == id;
        // For a repeated id the first entry keeps its weight and later ones are ignored.
        if (seen) {
            oto::Debug::Log("Chanel Id 出现重复，检查appinfo文件");
            continue;
        }
        weights.emplace_back(id, rate);
    }
    // Picks the first id whose running total reaches r. With weights A 30 and B 70, r = 30 gives
    // A, and r = 31 passes A and gives B at a total of 100. The order of the list therefore
    // matters.
    const int r = oto::Random::Range(0, 101);
    long long sum = 0;
    for (const auto& [id, weight] : weights) {
        sum += weight;
        if (sum >= r) {
            oto::Debug::Log("随机到了 Chanel Id 为[" + id + "]");
            oto::PlayerPrefs::SetString(kCurChanelIdKey, id);
            SetLastSelectPlatform(name);
            return id;
        }
    }
    // Reached when the list is empty or its total stays below r. Nothing is stored, so the next
    // call draws again.
    return "";
}

}  // namespace NuvFramework
