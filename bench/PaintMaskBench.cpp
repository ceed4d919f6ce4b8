// One eraser stroke on a 1024 x 1024 stain layer with a 64 x 64 brush: as the game does it (the
// brush keeps the dirty-pixel count and only the touched rows go to the texture) against the
// plain way (write the whole array back, recount every pixel, upload everything).
// The kept stroke must cost at most a tenth of the plain one, and both must count the same.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "src/obstacles/GameObstacleHandler.h"
#include "src/obstacles/PaintMask.h"

namespace {

constexpr int kLayer = 1024;
constexpr int kBrush = 64;

// A stain that is dirty nearly everywhere, with some noise in the alpha.
std::shared_ptr<oto::Texture2D> StainLayer() {
    auto t = std::make_shared<oto::Texture2D>(kLayer, kLayer);
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> alpha(100, 255);
    for (auto& p : t->pixels()) p = {120, 80, 40, static_cast<std::uint8_t>(alpha(rng))};
    return t;
}

// A soft round brush, strongest in the middle.
std::shared_ptr<oto::Texture2D> SoftBrush() {
    auto t = std::make_shared<oto::Texture2D>(kBrush, kBrush);
    for (int y = 0; y < kBrush; ++y) {
        for (int x = 0; x < kBrush; ++x) {
            const float dx = (x + 0.5f) / kBrush - 0.5f, dy = (y + 0.5f) / kBrush - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy) * 2;
            const auto a = static_cast<std::uint8_t>(r >= 1 ? 0 : std::lround(24 * (1 - r)));
            t->SetPixel32(x, y, {255, 255, 255, a});
        }
    }
    return t;
}

// One world for the whole run, made before the first obstacle.
void EnsureWorld() {
    static oto::World world;
}

// A stain obstacle as the game builds it.
GameObstacleHandler* MakeStain(const char* name) {
    EnsureWorld();
    oto::Debug::SetStderrEnabled(false);  // the brush diagnostic goes to the error log
    oto::GameObject* go = oto::GameObject::Create(name);
    auto* r = go->AddComponent<oto::MeshRenderer>();
    auto mat = std::make_shared<oto::Material>();
    mat->mainTexture = StainLayer();
    r->SetSharedMaterials({mat});
    auto* h = go->AddComponent<GameObstacleHandler>();
    h->BrushTex = SoftBrush();
    h->InitPaintTexture(0);
    oto::Debug::SetStderrEnabled(true);
    return h;
}

GameObstacleHandler& Stain() {
    static GameObstacleHandler* handler = MakeStain("Obstacle_EraseDirty_001");
    return *handler;
}

std::vector<oto::Vector2> StrokePoints() {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> uv(0.0f, 1.0f);
    std::vector<oto::Vector2> points(4096);
    for (auto& p : points) p = {uv(rng), uv(rng)};
    return points;
}

// The plain stroke: the same subtraction, then everything written, recounted and uploaded.
int PlainStroke(std::vector<oto::Color32>& pixels, const std::vector<std::uint8_t>& brush,
                oto::Texture2D& texture, oto::Vector2 uv) {
    PaintMask::Erase(pixels, kLayer, kLayer, brush, kBrush, kBrush, uv.x, uv.y);
    texture.SetPixels32(pixels);
    const int count = PaintMask::CountDirty(pixels);
    texture.Apply(false);
    return count;
}

void BM_PaintStrokeKeptCount(benchmark::State& state) {
    // A fresh stain for every run, so that each run has dirt to erase.
    GameObstacleHandler& h = *MakeStain("Obstacle_EraseDirty_003");
    const auto points = StrokePoints();
    const int before = h.DirtyPixelCount();
    size_t i = 0;
    bool anyPainted = false;
    for (auto _ : state) {
        bool painted = false;
        benchmark::DoNotOptimize(h.PaintColor(points[i++ % points.size()], painted));
        anyPainted = anyPainted || painted;
    }
    state.counters["dirty_left"] = h.DirtyPixelCount();
    // The strokes must have erased something, or they measured nothing.
    if (!anyPainted || h.DirtyPixelCount() >= before) state.SkipWithError("the strokes erased nothing");
    if (h.DirtyPixelCount() != PaintMask::CountDirty(h.ColorArray))
        state.SkipWithError("the kept count differs from a recount");
}
BENCHMARK(BM_PaintStrokeKeptCount);

void BM_PaintStrokeFullRecount(benchmark::State& state) {
    GameObstacleHandler& h = Stain();
    auto pixels = h.ColorArray;
    oto::Texture2D texture(kLayer, kLayer);
    const auto points = StrokePoints();
    size_t i = 0;
    int count = 0;
    for (auto _ : state) count = PlainStroke(pixels, h.BrushArray, texture, points[i++ % points.size()]);
    state.counters["dirty_left"] = count;
}
BENCHMARK(BM_PaintStrokeFullRecount)->Unit(benchmark::kMicrosecond);

// Both ways side by side on twin layers, batch for batch over the same points: the counts must
// agree after every batch and the kept way must be at least ten times cheaper. Each way runs its
// batch on its own, so neither pays for the cache the other one emptied.
void BM_PaintStrokeSideBySide(benchmark::State& state) {
    constexpr size_t kBatch = 16;
    GameObstacleHandler* h = MakeStain("Obstacle_EraseDirty_002");
    const int initialDirty = h->DirtyPixelCount();
    auto pixels = h->ColorArray;
    oto::Texture2D texture(kLayer, kLayer);
    const auto points = StrokePoints();
    using Clock = std::chrono::steady_clock;
    Clock::duration kept{}, plain{};
    bool same = true;
    size_t strokes = 0;
    for (auto _ : state) {
        const size_t first = strokes % points.size();
        const auto t0 = Clock::now();
        for (size_t k = 0; k < kBatch; ++k) {
            bool painted = false;
            benchmark::DoNotOptimize(h->PaintColor(points[(first + k) % points.size()], painted));
        }
        const auto t1 = Clock::now();
        int count = 0;
        for (size_t k = 0; k < kBatch; ++k) {
            count = PlainStroke(pixels, h->BrushArray, texture, points[(first + k) % points.size()]);
        }
        const auto t2 = Clock::now();
        kept += t1 - t0;
        plain += t2 - t1;
        strokes += kBatch;
        same = same && count == h->DirtyPixelCount() && pixels == h->ColorArray;
    }
    const double keptUs =
        std::chrono::duration<double, std::micro>(kept).count() / static_cast<double>(strokes);
    const double plainUs =
        std::chrono::duration<double, std::micro>(plain).count() / static_cast<double>(strokes);
    state.counters["kept_us"] = keptUs;
    state.counters["plain_us"] = plainUs;
    state.counters["plain_over_kept"] = plainUs / keptUs;
    if (!same) state.SkipWithError("the kept count and the recount differ");
    if (h->DirtyPixelCount() >= initialDirty) state.SkipWithError("the strokes erased nothing");
    if (plainUs < 10 * keptUs) state.SkipWithError("a kept stroke costs more than a tenth of a full recount");
}
BENCHMARK(BM_PaintStrokeSideBySide)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
