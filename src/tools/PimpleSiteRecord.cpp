/*
 * Keeps the pimple site rotation as a JSON list on disk and draws sites from it. Load reads the
 * text through Parse and filters the entries, Choose takes sites out of the caller's list, and
 * Save writes what is left through Format. Nothing is held between calls, and Choose does not
 * save, so the caller must call Save afterwards for a draw to be remembered.
 */
#include "src/tools/PimpleSiteRecord.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/device/Application.h"
#include "src/data/RecordFile.h"

using oto::Debug;

std::string PimpleSiteRecord::DefaultPath() {
    return oto::Application::persistentDataPath() + "/" + kFileName;
}

bool PimpleSiteRecord::Parse(std::string_view pText, std::vector<int>& pOut, std::string& pProblem) {
    pOut.clear();
    // The false turns off exceptions, so malformed text comes back as a discarded value to test
    // for.
    const nlohmann::json root = nlohmann::json::parse(pText, nullptr, false);
    if (root.is_discarded()) {
        pProblem = "it is not JSON";
        return false;
    }
    if (!root.is_array()) {
        pProblem = "it is not a list";
        return false;
    }
    for (const auto& entry : root) {
        if (!entry.is_number_integer()) {
            pProblem = "an entry is not a whole number: " + entry.dump();
            // Entries read before the bad one are thrown away too, so a failed parse never hands
            // out a partial list.
            pOut.clear();
            return false;
        }
        const auto value = entry.get<long long>();
        // Huge numbers become -1 before the cast, so they cannot wrap into a valid index; Load
        // then drops them as out of range.
        pOut.push_back(value < -1'000'000 || value > 1'000'000 ? -1 : static_cast<int>(value));
    }
    return true;
}

std::vector<int> PimpleSiteRecord::Load(const std::string& pPath, int pSiteCount) {
    const RecordFile::ReadResult read = RecordFile::Read(pPath);
    // No file means no rotation yet, so this is not logged; Choose fills the empty list.
    if (read.Status == RecordFile::ReadStatus::Missing) return {};
    std::vector<int> parsed;
    std::string problem;
    if (read.Status == RecordFile::ReadStatus::Failed) {
        problem = "it cannot be read (" + read.Error + ")";
    } else if (!Parse(read.Text, parsed, problem)) {
        problem = "it does not parse: " + problem;
    }
    if (!problem.empty()) {
        // Only a file that could not be read asks for a move; one that was read but did not parse
        // passes false.
        const bool move = read.Status == RecordFile::ReadStatus::Failed;
        const std::string aside = RecordFile::KeepAside(pPath, move);
        Debug::LogError(
            "Record " + pPath + ": " + problem + "; " +
            (aside.empty() ? std::string("no copy could be kept") : "a copy is kept as " + aside) +
            "; the pimple sites start a fresh rotation");
        return {};
    }
    std::vector<int> free;
    std::set<int> seen;
    for (int site : parsed) {
        // The range is tested before the insert, so only valid sites enter the set. With 5 sites,
        // [0,7,2,0] gives [0,2] and two log lines.
        if (site < 0 || site >= pSiteCount || !seen.insert(site).second) {
            Debug::LogError("Record " + pPath + ": site " + std::to_string(site) +
                            " is not a free site of the " + std::to_string(pSiteCount) +
                            " there are; it is dropped");
            continue;
        }
        free.push_back(site);
    }
    return free;
}

bool PimpleSiteRecord::Save(const std::string& pPath, const std::vector<int>& pFree) {
    return RecordFile::Save(pPath, Format(pFree));
}

std::string PimpleSiteRecord::Format(const std::vector<int>& pFree) {
    std::string text = "[";
    for (size_t i = 0; i < pFree.size(); ++i) {
        if (i > 0) text += ",";
        text += std::to_string(pFree[i]);
    }
    return text + "]";
}

// With 5 sites, [3] free and two wanted, 3 is drawn first, the list is refilled as [0,1,2,4], and
// one of those is drawn, leaving three for the next level.
std::vector<int> PimpleSiteRecord::Choose(std::vector<int>& pFree, int pSiteCount, int pCount) {
    std::vector<int> chosen;
    for (int g = 0; g < pCount; ++g) {
        if (pFree.empty()) {
            for (int site = 0; site < pSiteCount; ++site) {
                if (std::find(chosen.begin(), chosen.end(), site) == chosen.end()) pFree.push_back(site);
            }
            // Reached once this level holds every site: asking for 5 of 3 sites returns 3.
            if (pFree.empty()) {
                Debug::LogError("注意你生成的痘痘数量超过了预置的位置数，无法分配空闲位置！！！！");
                break;
            }
        }
        // The list is never empty here, so there is always an index to draw.
        const int at = oto::Random::Range(0, static_cast<int>(pFree.size()));
        chosen.push_back(pFree[static_cast<size_t>(at)]);
        pFree.erase(pFree.begin() + at);
    }
    return chosen;
}
