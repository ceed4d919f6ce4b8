#pragma once
// One channel entry of the settings asset. Only the channel and the selection are read while
// the game runs; the package and signing fields serve the build tooling.
#include <string>

#include "engine/assets/FieldReader.h"
#include "src/frame/MultiPlatformType.h"

namespace NuvFramework {

class MultiPlatformItem {
public:
    MultiPlatformItem() = default;
    MultiPlatformItem(MultiPlatformType platform, bool selected)
        : curPlatform(platform),
          isSelected(selected),
          iconFolder(platform == MultiPlatformType::iOS ? "_Game/UI/_Icons/iOS" : "_Game/UI/_Icons/GP") {}

    MultiPlatformType curPlatform = MultiPlatformType::GooglePlay;
    bool isSelected = false;
    bool foldout = true;
    std::string bundleId;
    std::string bundleVersion = "0.0.1";
    int bundleVersionCode = 1;
    int targetSdk = 28;
    std::string iconFolder = "_Game/UI/_Icons/GP";
    std::string scriptingDefs;
    std::string CompanyName;
    std::string ProductName;
    // Signing settings are never kept in the asset: the build tooling reads them from its own
    // environment. The fields exist so that an asset written by older tooling still loads.
    std::string keystoreName;
    std::string keystorePass;
    std::string keyaliasName;
    std::string keyaliasPass;

    void Fields(oto::FieldReader& f) {
        f("curPlatform", curPlatform)("isSelected", isSelected)("foldout", foldout)("bundleId", bundleId)(
            "bundleVersion", bundleVersion)("bundleVersionCode", bundleVersionCode)("targetSdk", targetSdk)(
            "iconFolder", iconFolder)("scriptingDefs", scriptingDefs)("CompanyName", CompanyName)(
            "ProductName", ProductName)("keystoreName", keystoreName)("keystorePass", keystorePass)(
            "keyaliasName", keyaliasName)("keyaliasPass", keyaliasPass);
    }
};

}  // namespace NuvFramework
