#pragma once
// The autoplayer's hand in a level benchmark: each frame it looks at the current tool as the
// autoplayer does (its sight of the tool's working point and unfinished obstacles), asks the
// autoplayer's strategy for that tool where the finger goes, and moves one finger by pointer
// events only, pressing only where the touch surface is. The strokes are the ones
// `otoclinic --autoplay` makes, so the frames measured are frames of real work.
#include <memory>
#include <vector>

#include "app/otoclinic/AutoplayFinger.h"
#include "app/otoclinic/AutoplayStrategy.h"
#include "engine/core/Object.h"

class GameManager;
class GameObstacleHandler;
class GameToolHandler;

class BenchAutoplayHand {
  public:
    // Plans and makes this frame's touch; call before stepping the world.
    void Play(GameManager& pGm, float pDeltaTime);
    // Takes the finger off the screen.
    void Lift() { m_Finger.Lift(); }
    [[nodiscard]] int strokes() const { return m_Strokes; }

  private:
    AutoplayFinger m_Finger;
    std::unique_ptr<AutoplayStrategy> m_Strategy;
    oto::Handle<GameToolHandler> m_Tool;
    int m_Strokes = 0;
};

// Every obstacle of every tool of the level in play, to see them done (a finished level tears
// its obstacles down, so callers note them while the level lasts).
[[nodiscard]] std::vector<oto::Handle<GameObstacleHandler>> LevelObstacles(const GameManager& pGm);
