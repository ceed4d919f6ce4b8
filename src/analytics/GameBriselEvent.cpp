#include "src/analytics/GameBriselEvent.h"

void GameBriselEvent::SendEvent(const std::string& pLabel, const EventParams& pEvDic) {
    // Nothing receives the publisher's events in this game.
    sentEvent(pLabel, pEvDic);
}
