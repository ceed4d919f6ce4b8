#include "RenderStatsPrint.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderSystem.h"
#include "src/gameplay/GameManager.h"
#include "src/tools/GameToolHandler.h"
#include "src/tools/ToolType.h"

void AttachRenderStatsPrint(oto::World& world) {
    oto::RenderStats::SetTiming(true);
    // For side-by-side figures: the old shading, asked for from the environment.
    if (const char* reference = std::getenv("OTO_REFERENCE_SHADING"); reference != nullptr && *reference == '1') {
        oto::RenderSystem::SetReferenceShading(true);
    }
    // Runs after the render system's own Render-phase step, so the frame is finished.
    world.AddSystem(oto::FramePhase::Render, [counted = std::int64_t{0}]() mutable {
        if (oto::RenderStats::framesCounted() == counted) return;  // this frame was not drawn
        counted = oto::RenderStats::framesCounted();
        std::string where = "scene";
        if (GameManager* gm = GameManager::Instance()) {
            const GameToolHandler* tool = gm->CurrentTool();
            where = tool != nullptr ? "tool " + std::string(ToolTypeName(tool->CurTool)) : "game";
        }
        std::printf("render-stats frame %ld %s: %s\n", oto::Time::frameCount(), where.c_str(),
                    oto::RenderStats::lastFrame().Describe().c_str());
    });
}
