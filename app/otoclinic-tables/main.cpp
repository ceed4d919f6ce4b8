// otoclinic-tables: the designers' checker. Reads the game tables and language texts of a
// resource folder as the game does and lists every problem found; the exit code tells
// scripts whether the content is clean.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Debug.h"
#include "src/data/TableChecker.h"

namespace {

constexpr const char* kUsage =
    "usage: otoclinic-tables [RESOURCE_DIR]\n"
    "Checks _GLD/CombGLD_Android, _GLD/LevelGLD_Android, _GLD/ModelGld and the language_* texts\n"
    "below RESOURCE_DIR (default: the game's resources folder) and prints one line per problem:\n"
    "  FILE:ROW:COLUMN: message\n"
    "Rows and columns count from 1 as a spreadsheet shows them (row 1 is a table's header row,\n"
    "a text's row is its line); they are left out when a problem concerns the whole file or row.\n"
    "Exit status: 0 clean, 1 problems found, 2 usage error.\n";

int UsageError(const std::string& pMessage) {
    std::fprintf(stderr, "otoclinic-tables: %s\n%s", pMessage.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder = OTO_DEFAULT_RESOURCE_DIR;
    if (argc > 2) return UsageError("too many arguments");
    if (argc == 2) {
        const std::string_view arg = argv[1];
        if (arg == "-h" || arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg.starts_with("-")) return UsageError("unknown option " + std::string(arg));
        folder = std::string(arg);
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        return UsageError("no resource folder at " + folder.string());
    }

    // The loaders' own warnings would repeat what the report says; the report is the output.
    oto::Debug::SetStderrEnabled(false);
    const auto problems = TableChecker::CheckFolder(folder);
    for (const auto& problem : problems) {
        std::printf("%s\n", problem.ToString().c_str());
    }
    if (problems.empty()) {
        std::printf("%s: tables and texts are clean\n", folder.string().c_str());
        return 0;
    }
    std::printf("%s: %zu problem%s\n", folder.string().c_str(), problems.size(),
                problems.size() == 1 ? "" : "s");
    return 1;
}
