#include "src/data/GameData.h"

#include <memory>

#include "engine/device/PlayerPrefs.h"

namespace {
std::unique_ptr<GameData> g_Instance;
constexpr const char* kSessionNumKey = "GameSessionNum";
}  // namespace

GameData& GameData::Instance() {
    if (!g_Instance) g_Instance = std::make_unique<GameData>();
    return *g_Instance;
}

void GameData::ResetInstance() {
    g_Instance.reset();
    gameIsStart = false;
}

int GameData::SessionNum() { return oto::PlayerPrefs::GetInt(kSessionNumKey, 0); }

void GameData::InitGame() { oto::PlayerPrefs::SetInt(kSessionNumKey, SessionNum() + 1); }
