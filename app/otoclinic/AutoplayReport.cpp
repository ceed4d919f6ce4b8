/*
 * Turns the record of an autoplayer run into indented JSON text and sends it to a file or to
 * standard output. ToJson builds one array per record list, then joins the arrays and the two
 * closing totals in a single object. Write calls ToJson first and only then touches its
 * destination. Both leave the report unchanged.
 */
#include "AutoplayReport.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

// The ordered JSON type prints keys in the order they are added here, not alphabetically, so
// moving an entry changes the output.
std::string AutoplayReport::ToJson() const {
    // Made an array explicitly so that an empty list prints as [] and not as null.
    nlohmann::ordered_json levelList = nlohmann::ordered_json::array();
    for (const AutoplayLevelRecord& r : levels) {
        nlohmann::ordered_json popupList = nlohmann::ordered_json::array();
        for (const AutoplayPopupRecord& p : r.popups) popupList.push_back({{"name", p.name}, {"coins", p.coins}});
        // Rounding is done in double: 12.3456 becomes 1234.56, then 1235, and prints as 12.35.
        levelList.push_back({{"level", r.level},
                             {"finished", r.finished},
                             {"tools", r.tools},
                             {"skins", r.skins},
                             // Hundredths are enough and keep the report stable between runs.
                             {"seconds", std::round(r.seconds * 100.0) / 100.0},
                             {"strokes", r.strokes},
                             {"obstacles_finished", r.obstaclesFinished},
                             {"coins_paid", r.coinsPaid},
                             {"popups", popupList}});
    }
    nlohmann::ordered_json adList = nlohmann::ordered_json::array();
    for (const AutoplayAdRecord& a : ads) {
        adList.push_back({{"kind", a.kind},
                          {"place", a.place},
                          {"result", a.result},
                          {"level", a.level},
                          {"at", std::round(a.at * 100.0) / 100.0}});
    }
    nlohmann::ordered_json choiceList = nlohmann::ordered_json::array();
    for (const AutoplaySkinChoice& c : skinChoices) {
        choiceList.push_back({{"level", c.level},
                              {"combination", c.combination},
                              {"tools", c.tools},
                              {"skin", c.skin},
                              {"at", std::round(c.at * 100.0) / 100.0}});
    }
    nlohmann::ordered_json decorationList = nlohmann::ordered_json::array();
    for (const AutoplayDecorationRecord& d : decorations) {
        decorationList.push_back(
            {{"level", d.level}, {"group", d.group}, {"model", d.model}, {"by", d.by}, {"coins", d.coins}});
    }
    nlohmann::ordered_json certificateList = nlohmann::ordered_json::array();
    for (const AutoplayCertificateRecord& c : certificates) {
        certificateList.push_back({{"certificate", c.certificate}, {"level", c.level}, {"gold", c.gold}});
    }
    const nlohmann::ordered_json out = {{"levels", levelList},
                                        {"ads", adList},
                                        {"skin_choices", choiceList},
                                        {"decorations", decorationList},
                                        {"certificates", certificateList},
                                        {"coins", coins},
                                        {"current_level", currentLevel}};
    // The strings must be valid UTF-8, or dump throws. It ends without a newline, so one is added.
    return out.dump(2) + "\n";
}

bool AutoplayReport::Write(const std::string& pPath) const {
    const std::string text = ToJson();
    if (pPath == "-") {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        return true;
    }
    // Binary mode keeps each newline a single byte on Windows, and trunc replaces an earlier
    // report.
    std::ofstream file(pPath, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffered text, so a full disk may show only now. Error flags persist, so
    // the one test below covers opening, writing and closing.
    file.close();
    if (!file) {
        oto::Debug::LogError("The autoplay report cannot be written to " + pPath);
        return false;
    }
    return true;
}
