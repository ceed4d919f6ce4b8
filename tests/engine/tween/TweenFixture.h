/*
 * Gives the tween tests one world that moves only when Frames steps it. Time and the default ease
 * are shared by all tests, so SetUp puts both back and a change made in one test cannot reach the
 * next.
 */
#pragma once
// A world stepped at a fixed 1/60 s, and an object to tween.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

namespace oto::test {

class TweenFixture : public testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        Time::Reset();
        TweenManager::SetDefaultEase(Ease::OutQuad);
        go = world.CreateGameObject("Tweened");
        t = go->transform();
    }
    void TearDown() override { Time::Reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kStep);
    }
    float X() const { return t->localPosition().x; }

    World world;
    GameObject* go = nullptr;
    Transform* t = nullptr;
};

}  // namespace oto::test
