/*
 * Maps a combination name and the level's recorded choices to the prefabs shown on the plate, with
 * their scale and yaw range. Most branches name a single prefab; the spoon and thorn branches
 * build one per recorded item, and an unmatched name falls through to an empty list.
 */
#include "src/screens/GameFinshedDirt.h"

namespace {

// Expects a single digit: 3 gives "03", but 12 would give "012".
std::string Two(int n) {
    return "0" + std::to_string(n);
}

GameFinshedDirt One(const std::string& pPrefab, float pScale, float pYaw = 20.0f) {
    GameFinshedDirt dirt;
    dirt.prefabs.push_back(pPrefab);
    dirt.scale = pScale;
    dirt.yawRange = pYaw;
    return dirt;
}

}  // namespace

GameFinshedDirt GameFinshedDirt::For(const std::string& pComb, const Level& pLevel) {
    if (pComb == "Sprayer_blood_wipes") return One("Prefabs/cottonball_" + Two(pLevel.skin), 1.0f);
    if (pComb == "Needle_in_pimple") return One("Prefabs/needle_" + Two(pLevel.skin), 1.5f);
    if (pComb == "Clip_ear_bugs") return One("Prefabs/ladybug_01", 0.7f);
    if (pComb == "Clip_ear_skin") return One("Prefabs/dry_earwax_01", 1.0f);
    if (pComb == "Laser_Scar_OutEar" || pComb == "Laser_Scar_InEar")
        return One("Prefabs/inthick_ears_01", 1.0f);
    if (pComb == "Scissors_ear_hair") return One("Prefabs/hair_" + Two(pLevel.hairColor), 1.0f);
    if (pComb == "Knife_out_wound_wipes") return One("Prefabs/blood_scab_01", 1.0f);
    if (pComb == "Needle_out_pimple") return One("Prefabs/earpox_01", 1.0f);
    // Skin 2 with wet type 3 gives "Prefabs/swab_02_03".
    if (pComb == "Swab_wet_earwax")
        return One("Prefabs/swab_" + Two(pLevel.skin) + "_0" + std::to_string(pLevel.wetType), 1.3f);
    GameFinshedDirt dirt;
    if (pComb == "Spoon_dry_earwax") {
        dirt.scale = 0.7f;
        dirt.yawRange = 90.0f;
        // One prefab per lump in the same order; CreateDirt relies on this to index both lists
        // together.
        for (const std::string& lump : pLevel.spoonObstacles)
            dirt.prefabs.push_back("Prefabs/" + lump + "_01");
    } else if (pComb == "Clip_ear_throns") {
        dirt.yawRange = 180.0f;
        for (int colour : pLevel.thornColors) dirt.prefabs.push_back("Prefabs/thorn_" + Two(colour));
    }
    return dirt;
}
