/*
 * Converts between channel numbers and names through one table that both directions search from
 * the top, so the two lookups cannot disagree.
 */
#include "src/frame/MultiPlatformType.h"

#include <array>
#include <utility>

namespace {

// The size is written out and has to change with the rows: a larger number still compiles and
// leaves entries with a null name, which the comparison in MultiPlatformTypeFromName must not
// meet.
constexpr std::array<std::pair<MultiPlatformType, const char*>, 21> kNames{{
    {MultiPlatformType::iOS, "iOS"},
    {MultiPlatformType::GooglePlay, "GooglePlay"},
    {MultiPlatformType::EmptyPack, "EmptyPack"},
    {MultiPlatformType::JuLiang, "JuLiang"},
    {MultiPlatformType::ShunWan, "ShunWan"},
    {MultiPlatformType::Vivo, "Vivo"},
    {MultiPlatformType::Oppo, "Oppo"},
    {MultiPlatformType::XiaoMi, "XiaoMi"},
    {MultiPlatformType::YingYongBao, "YingYongBao"},
    {MultiPlatformType::P233, "P233"},
    {MultiPlatformType::P2345, "P2345"},
    {MultiPlatformType::YouTou, "YouTou"},
    {MultiPlatformType::FuZhou, "FuZhou"},
    {MultiPlatformType::Taptap, "Taptap"},
    {MultiPlatformType::Brisel, "Brisel"},
    {MultiPlatformType::P4399, "P4399"},
    {MultiPlatformType::MeiZu, "MeiZu"},
    {MultiPlatformType::Kuaishou, "Kuaishou"},
    {MultiPlatformType::mmy, "mmy"},
    {MultiPlatformType::Tencent, "Tencent"},
    {MultiPlatformType::TouTiao, "TouTiao"},
}};

}  // namespace

std::string ToString(MultiPlatformType channel) {
    for (const auto& [value, name] : kNames) {
        if (value == channel) return name;
    }
    // The numbers have gaps, so a stored 9 cast to the enumeration ends here.
    return "";
}

std::optional<MultiPlatformType> MultiPlatformTypeFromName(std::string_view name) {
    for (const auto& [value, n] : kNames) {
        // Compares the text exactly, including case: "Vivo" is found, "vivo" gives nullopt.
        if (name == n) return value;
    }
    return std::nullopt;
}
