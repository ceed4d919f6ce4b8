#pragma once
// Which saves are failing right now, for the player's notice and the exit code. A save that
// fails is reported under what it saves (a file's path) until a later save of the same thing
// succeeds. A failure episode starts when something fails while nothing else was failing, and
// ends once nothing is failing any more. Thread-safe.
#include <string>
#include <vector>

namespace oto {

class SaveHealth {
public:
    struct Problem {
        std::string what;  // the file that could not be saved
        std::string why;
    };

    static void Failed(const std::string& what, const std::string& why);
    static void Saved(const std::string& what);

    [[nodiscard]] static bool Failing();
    [[nodiscard]] static std::vector<Problem> Problems();
    // How many failure episodes have started in this process.
    [[nodiscard]] static int Episodes();
    // Forgets every problem (tests).
    static void Reset();
};

}  // namespace oto
