#pragma once
// The build's settings asset (resource "GlobalSettingData"): developer flags, the channel
// entries with the selected one, and the name of the appInfo document that holds every
// per-channel value. It answers the current channel, its JSON object and this device's
// channel id.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/frame/MultiPlatformItem.h"

namespace NuvFramework {

class GlobalSettingData {
public:
    GlobalSettingData();

    bool isDebugMode = false;
    bool EnableGUIDebug = false;
    bool IsEmptyPackage = false;
    bool EnableAnalysisLog = false;
    std::vector<MultiPlatformItem> allPlatformItems;
    std::string AppInfoTxt = "appInfo";
    std::string CurLanguage = "ChineseSimplified";  // kept for the tooling; the game never reads it

    void Fields(oto::FieldReader& f);

    // The asset, loaded from "GlobalSettingData" on first use and prepared for running once.
    // A missing or malformed asset is logged and the defaults are used.
    static GlobalSettingData& Instance();
    // A channel chosen on the command line (--channel NAME) for this run: it is selected in
    // place of the asset's choice when the asset is loaded. False when the name is no channel.
    static bool SetChannelOverride(const std::string& channelName);
    // Forgets the loaded asset and the override (tests, and the debug data wipe).
    static void ResetInstance();
    // Builds the asset from JSON text instead of the resource (tests).
    static GlobalSettingData& LoadFromText(const std::string& json);

    // The selected channel entry (the first selected in list order), or null when none is.
    const MultiPlatformItem* CurPlatform();
    // The selected channel; when no entry is selected, logged once and GooglePlay is used.
    MultiPlatformType CurPlatformType();
    std::string CurPlatformName() { return ToString(CurPlatformType()); }

    // The parsed appInfo document (an empty object when it is missing or malformed).
    const nlohmann::json& AppInfoData();
    // The current channel's object, or null (logged) when the document has none.
    const nlohmann::json* CurPlatformData();
    // The channel object's value for `key`, or null (logged) when absent.
    const nlohmann::json* HasDataByKey(const std::string& key);
    // This device's channel id: stored once drawn, else drawn by weight.
    std::string CurChanelId();

    std::string LastSelectPlatform() const;
    void SetLastSelectPlatform(const std::string& value);

    static constexpr const char* kCurChanelIdKey = "GameCurChanelId";
    static constexpr const char* kLastSelectPlatformKey = "LastSelectPlatform";

private:
    void InitForRunning();
    void ApplyChannelOverride();

    std::optional<nlohmann::json> m_AppInfoData;
    const nlohmann::json* m_CurPlatformData = nullptr;
    std::optional<int> m_CurPlatform;  // index into allPlatformItems
    bool m_WarnedNoChannel = false;
};

}  // namespace NuvFramework
