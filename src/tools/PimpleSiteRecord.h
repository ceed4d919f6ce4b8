#pragma once
// The pimple needle's site rotation. The outer ear has a fixed set of pimple sites; from level
// to level the pimples go to sites not used since the set was last refilled, so every site
// comes round before any comes back. The sites still free are kept in the record "PiPo.rec" in
// the data folder, a JSON array of site indices without spaces ("[0,4,2]"), so the rotation
// goes on across restarts of the app.
#include <string>
#include <string_view>
#include <vector>

class PimpleSiteRecord {
  public:
    static constexpr const char* kFileName = "PiPo.rec";

    // The record in the application's data folder: the folder, "/", the file name.
    [[nodiscard]] static std::string DefaultPath();

    // The free sites in the record. A missing file is an empty list. A file that does not read
    // as an array of site indices below pSiteCount is kept aside (as the other record files
    // are), logged, and read as empty: the rotation starts afresh. Entries out of range or
    // repeated are dropped with a log line; the rest is kept.
    [[nodiscard]] static std::vector<int> Load(const std::string& pPath, int pSiteCount);

    // Replaces the record atomically (a crash leaves the old record or the new one).
    static bool Save(const std::string& pPath, const std::vector<int>& pFree);

    // "[0,4,2]".
    [[nodiscard]] static std::string Format(const std::vector<int>& pFree);
    // Reads the array; false (pProblem set) when the text is not a JSON array of integers.
    [[nodiscard]] static bool Parse(std::string_view pText, std::vector<int>& pOut, std::string& pProblem);

    // Draws pCount sites for one level out of pFree (which loses them). When the list runs
    // empty it is refilled with every site, in order, but those already chosen for this level;
    // when even that leaves nothing, the error is logged and fewer sites are chosen.
    [[nodiscard]] static std::vector<int> Choose(std::vector<int>& pFree, int pSiteCount, int pCount);
};
