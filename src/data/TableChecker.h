#pragma once
// The designers' checker: loads the three game tables and the language texts of a resource
// folder the way the game reads them, and lists everything in them that the game would read
// wrongly, silently skip or trip over. The program otoclinic-tables prints its findings.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// One finding. Rows and columns count from 1, as a spreadsheet shows them: row 1 of a table is
// its header row, column 1 its first column; in a language text the row is the line number.
// 0 means the finding concerns the whole row (column 0) or the whole file (row 0).
struct TableProblem {
    std::string File;  // below the resource folder, with its extension: "_GLD/LevelGLD_Android.csv"
    int Row = 0;
    int Column = 0;
    std::string Message;

    // "file:row:column: message", leaving out the parts that are 0.
    [[nodiscard]] std::string ToString() const;
};

class TableChecker {
  public:
    // The resource paths (below the resource folder, without extension) of what is checked.
    static constexpr std::string_view kCombTablePath = "_GLD/CombGLD_Android";
    static constexpr std::string_view kLevelTablePath = "_GLD/LevelGLD_Android";
    static constexpr std::string_view kModelTablePath = "_GLD/ModelGld";
    static constexpr std::string_view kEnglishText = "language_en";
    static constexpr std::string_view kChineseText = "language_zh_hans";
    // The languages that translate only the main screen: each key they hold must exist in
    // English, but they need not hold every English key.
    static constexpr std::string_view kMainScreenTexts[] = {"language_ja", "language_ko", "language_ru",
                                                            "language_fr", "language_it", "language_de",
                                                            "language_es", "language_pt"};

    // Checks the tables and texts below pResourceDir. The tables are loaded through the game's
    // resource system, whose root is pointed at pResourceDir for the check and put back after.
    // The problems come ordered by file (tables first), then row and column; none means clean.
    [[nodiscard]] static std::vector<TableProblem> CheckFolder(const std::filesystem::path& pResourceDir);
};
