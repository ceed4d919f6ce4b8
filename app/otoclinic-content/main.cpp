// otoclinic-content: writes the game's generated art (meshes, textures, materials, object
// templates and the game scene's layout) into the resource folder. Deterministic: a second run
// rewrites nothing. Run from the repository root after changing it, and commit the output:
//   build/dev/app/otoclinic-content resources
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "ContentOut.h"
#include "ContentParts.h"
#include "FinishedScreen.h"
#include "SettingsScreens.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h"))) {
        std::fputs("usage: otoclinic-content [RESOURCE_DIR]   (default: resources)\n", stderr);
        return argc > 2 ? 2 : 0;
    }
    const std::filesystem::path root = argc == 2 ? argv[1] : "resources";
    if (!std::filesystem::is_directory(root)) {
        std::fprintf(stderr, "otoclinic-content: %s is not a folder\n", root.string().c_str());
        return 1;
    }
    content::ContentOut out(root);
    content::BuildEarSet(out);
    content::BuildOffice(out);
    content::BuildDecorations(out);
    content::BuildPatients(out);
    content::BuildGameScene(out);
    content::BuildTools(out);
    content::BuildObstacles(out);
    content::BuildHud(out);
    content::BuildGameManager(out);
    content::BuildPermissionPopup(out);
    content::BuildFinishedScreen(out);
    content::BuildRewardScreens(out);
    content::BuildSettingsScreens(out);
    out.WriteScenes();
    std::printf("otoclinic-content: %d files written, %d unchanged, %d failed\n", out.written(), out.unchanged(),
                out.failed());
    return out.failed() == 0 ? 0 : 1;
}
