#pragma once
// Developer helpers of the framework.
#include <string>

class NuvUtility {
  public:
    // The file kinds of the app's data folder that a wipe deletes, in this order.
    static constexpr const char* kRecordPatterns[] = {"*.rec", "*.gif", "*.set", "*.png"};

    // Wipes everything the player saved: every entry of the key-value store, then the record
    // files of the data folder (those directly in it that match the patterns above), logging
    // "File [pattern] count n" for each pattern. The next launch is a first start.
    static void ClearSavedRecord();
};
