#pragma once
// A particle system: emits particles over time and in bursts from a shape, moves them under
// their start speed and gravity, ages and removes them. Simulated once per frame in the world's
// tween phase (after Update and the coroutines, before LateUpdate) on game time, or real time
// with main.useUnscaledTime; drawn by the ParticleSystemRenderer on the same object (added on
// Awake when the object has none) as billboards facing the camera.
//
// Play, Stop, Clear and Pause act on the systems of the object's active children too unless
// told otherwise. A system that stops emitting (Stop, or the end of a cycle that does not loop)
// keeps its particles until they die; isPlaying turns false at Stop, and at the end of a
// non-looping cycle once its last particle has died. Each Play draws the system's own random
// seed from the engine's generator (or uses randomSeed), so a seeded run repeats exactly.
//
// Particles scale with the whole hierarchy: positions, speeds and sizes follow the object's
// lossy scale. In local simulation space they move with the object; in world space they stay
// where they were emitted.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/assets/FieldReader.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystemModules.h"

namespace oto {

struct Particle {
    Vector3 position{0};  // in the simulation space
    Vector3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float rotation = 0;  // degrees
    Color startColor = Color::white;

    // 0 at birth, 1 at death.
    [[nodiscard]] float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

class ParticleSystem : public Component {
  public:
    ParticleSystemMainModule main;
    ParticleSystemEmissionModule emission;
    ParticleSystemShapeModule shape;
    ParticleSystemColorOverLifetimeModule colorOverLifetime;
    ParticleSystemSizeOverLifetimeModule sizeOverLifetime;
    bool useAutoRandomSeed = true;
    std::uint32_t randomSeed = 0;

    // Starts emitting (a paused system goes on where it was; a playing one is left alone).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes every particle; emission goes on if the system plays.
    void Clear(bool withChildren = true);
    void Pause(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    [[nodiscard]] bool isPlaying() const { return m_Playing && !m_Paused; }
    [[nodiscard]] bool isPaused() const { return m_Paused; }
    [[nodiscard]] bool isStopped() const { return !m_Playing && !m_Paused; }
    [[nodiscard]] bool isEmitting() const { return m_Playing && !m_Paused && m_Emitting; }
    [[nodiscard]] int particleCount() const { return static_cast<int>(m_Particles.size()); }
    // Playing, or some particle still alive (here or in the children).
    [[nodiscard]] bool IsAlive(bool withChildren = true) const;
    // Seconds into the current cycle.
    [[nodiscard]] float time() const { return m_Time; }
    [[nodiscard]] const std::vector<Particle>& particles() const { return m_Particles; }

    // Advances this system alone by `deltaTime` seconds (the world's system calls it every frame).
    void Simulate(float deltaTime);

    // The particle's colour and size now (start values times the over-lifetime curves), and
    // where it is in world space.
    [[nodiscard]] Color CurrentColor(const Particle& p) const;
    [[nodiscard]] float CurrentSize(const Particle& p) const;
    [[nodiscard]] Vector3 WorldPosition(const Particle& p) const;

    // "main", "emission", "shape", "colorOverLifetime", "sizeOverLifetime" (objects of the
    // modules' fields), "useAutoRandomSeed", "randomSeed".
    void Fields(FieldReader& r) override;

    // The frame's step of every system; the world's system calls it.
    static void UpdateAll();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    template <class F>
    void ForEach(bool withChildren, F&& f);
    void PlaySelf();
    void EmitAt(float age);
    // Emission over `span` seconds of the current cycle from `from`, with `after` seconds of the
    // step left once the span is over.
    void EmitOver(float from, float span, float after);
    [[nodiscard]] float Random01();
    [[nodiscard]] float ScaleFactor() const;

    std::vector<Particle> m_Particles;
    std::mt19937 m_Rng{0};
    bool m_Playing = false;
    bool m_Paused = false;
    bool m_Emitting = false;
    float m_Time = 0;
    float m_DelayLeft = 0;
    float m_RateAccumulator = 0;
};

}  // namespace oto
