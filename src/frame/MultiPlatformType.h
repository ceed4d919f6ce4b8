#pragma once
// The distribution channels. The numbers are stored and compared; the name is the key of the
// channel's object in the appInfo document.
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/FieldReader.h"

enum class MultiPlatformType : int {
    iOS = 0,
    GooglePlay = 1,
    EmptyPack = 2,
    JuLiang = 3,
    ShunWan = 4,
    Vivo = 5,
    Oppo = 6,
    XiaoMi = 7,
    YingYongBao = 8,
    P233 = 10,
    P2345 = 11,
    YouTou = 20,
    FuZhou = 30,
    Taptap = 40,
    Brisel = 50,
    P4399 = 60,
    MeiZu = 70,
    Kuaishou = 71,
    mmy = 72,
    Tencent = 80,
    TouTiao = 90,
};

// The enumeration name ("XiaoMi"); "" for a number that names no channel.
std::string ToString(MultiPlatformType channel);
std::optional<MultiPlatformType> MultiPlatformTypeFromName(std::string_view name);

template <>
struct oto::EnumNames<MultiPlatformType> {
    static std::optional<MultiPlatformType> FromName(std::string_view name) { return MultiPlatformTypeFromName(name); }
};
