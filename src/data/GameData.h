#pragma once
// The game's data: the loaded tables, every persisted progress value, and the hand-over fields
// between the game manager and the screens. Created on first use; lives for the process.
class GameData {
public:
    static GameData& Instance();
    static void ResetInstance();

    // Counts a game start ("GameSessionNum"), then loads the tables and the skin data.
    void InitGame();

    [[nodiscard]] static int SessionNum();

    // Set when the store login of the Xiaomi channel has succeeded.
    static inline bool gameIsStart = false;
};
