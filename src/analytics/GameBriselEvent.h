#pragma once
// The sink of the publisher's own event scheme (events named "brisel_..."). This game has no
// publisher SDK to forward them to: the sink accepts them and drops them. Observers (tests,
// tools) may watch what would have been sent.
#include <map>
#include <string>

#include "engine/core/Event.h"

class GameBriselEvent {
  public:
    using EventParams = std::map<std::string, std::string>;

    static void SendEvent(const std::string& pLabel, const EventParams& pEvDic);

    // Raised for every event handed to the sink, before it is dropped.
    static inline oto::Event<const std::string&, const EventParams&> sentEvent;
};
