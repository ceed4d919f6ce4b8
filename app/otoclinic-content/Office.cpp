/*
 * Builds the clinic room as one prefab, together with the textures and materials it needs.
 * BuildOffice writes the basic shapes and the materials, then hangs one subtree for each piece of
 * the room under a single root and saves the whole tree as JSON. Pieces and materials meet only
 * through the path strings that Mat makes, so a name has to be spelled the same on both sides.
 * Numbers inside a piece are relative to its own group, which sets where the piece stands in the
 * room.
 */
#include <string>

#include "ContentParts.h"
#include "DecorationSlots.h"
#include "Shapes.h"
#include "TextureArt.h"

// The doctor's room. One unit is about 9.5 cm: the patient sits near the origin facing +Z, the
// start camera looks in from z 42.6, the back wall stands at z -16 and the side walls at x +-30.
namespace content {

using oto::Color;

namespace {

constexpr const char* kM = "Materials/Office/";

// Gives the path without an extension: nodes refer to a material in this form, and WriteMaterials
// adds ".mat.json" for the file. The name is not checked here, so a typo in a node gives a path
// that no material was written to.
std::string Mat(const char* name) {
    return std::string(kM) + name;
}

void WriteMaterials(ContentOut& out) {
    const Picture floor = TextureArt::FloorTiles(512, 4, {0.93f, 0.90f, 0.85f, 1}, {0.74f, 0.72f, 0.69f, 1}, 21);
    out.WritePng("Textures/Office/FloorTiles.png", floor.width, floor.height, floor.pixels);
    // The wall texture runs top to bottom along v on a plane turned up from the floor.
    const Picture wall = TextureArt::WallGradient(128, 256, {1.0f, 0.98f, 0.94f, 1}, {0.80f, 0.90f, 0.87f, 1}, 22);
    out.WritePng("Textures/Office/WallGradient.png", wall.width, wall.height, wall.pixels);
    const Picture wood = TextureArt::WoodGrain(256, {0.80f, 0.62f, 0.44f, 1}, {0.58f, 0.40f, 0.26f, 1}, 23);
    out.WritePng("Textures/Office/Wood.png", wood.width, wood.height, wood.pixels);
    const Picture sky = TextureArt::WallGradient(16, 128, {1.0f, 0.96f, 0.86f, 1}, {0.55f, 0.78f, 0.96f, 1}, 24);
    out.WritePng("Textures/Office/WindowSky.png", sky.width, sky.height, sky.pixels);

    // A material names its texture without ".png", so renaming a picture means changing both
    // places. The floor is 60 by 50 units, and a tiling of 6 by 5 makes one repeat cover a 10 by
    // 10 square; resize the floor and the tiling together or the tiles stretch.
    out.WriteJson(Mat("Floor") + ".mat.json", Material(Color(1, 1, 1), "Textures/Office/FloorTiles", 0.35f, {6, 5}));
    out.WriteJson(Mat("Wall") + ".mat.json", Material(Color(1, 1, 1), "Textures/Office/WallGradient", 0.05f));
    out.WriteJson(Mat("Trim") + ".mat.json", Material(Color(0.97f, 0.97f, 0.95f), "", 0.3f));
    out.WriteJson(Mat("Skirting") + ".mat.json", Material(Color(0.45f, 0.66f, 0.64f), "", 0.2f));
    out.WriteJson(Mat("Wood") + ".mat.json", Material(Color(1, 1, 1), "Textures/Office/Wood", 0.3f));
    out.WriteJson(Mat("WhitePaint") + ".mat.json", Material(Color(0.95f, 0.96f, 0.96f), "", 0.35f));
    out.WriteJson(Mat("Metal") + ".mat.json", Material(Color(0.72f, 0.74f, 0.76f), "", 0.8f));
    out.WriteJson(Mat("DarkMetal") + ".mat.json", Material(Color(0.25f, 0.27f, 0.30f), "", 0.6f));
    out.WriteJson(Mat("Leather") + ".mat.json", Material(Color(0.20f, 0.58f, 0.62f), "", 0.45f));
    out.WriteJson(Mat("Sky") + ".mat.json", UnlitMaterial(Color(1, 1, 1), "Textures/Office/WindowSky"));
    // The lambda is called on the spot, just to change one entry before the JSON is written: the
    // shader becomes Transparent, to go with the colour's alpha of 0.35.
    out.WriteJson(Mat("Glass") + ".mat.json", [] {
        Json m = Material(Color(0.80f, 0.92f, 0.96f, 0.35f), "", 0.9f);
        m["shader"] = "Transparent";
        return m;
    }());
    out.WriteJson(Mat("LampGlow") + ".mat.json", UnlitMaterial(Color(1.0f, 0.97f, 0.86f)));
    out.WriteJson(Mat("Screen") + ".mat.json", UnlitMaterial(Color(0.55f, 0.78f, 0.92f)));
    out.WriteJson(Mat("Paper") + ".mat.json", Material(Color(0.98f, 0.98f, 0.96f), "", 0.0f));
    out.WriteJson(Mat("BottleBlue") + ".mat.json", Material(Color(0.35f, 0.60f, 0.85f), "", 0.7f));
    out.WriteJson(Mat("BottleAmber") + ".mat.json", Material(Color(0.80f, 0.52f, 0.22f), "", 0.7f));
    out.WriteJson(Mat("Cross") + ".mat.json", UnlitMaterial(Color(0.25f, 0.72f, 0.62f)));
    out.WriteJson(Mat("Lips") + ".mat.json", Material(Color(0.94f, 0.62f, 0.56f), "", 0.2f));
}

Node Room() {
    Node room = Group("Room");
    // Centred at z 9 with a depth of 50, the floor runs from z -16 to 34, the same span as the
    // side walls, and its width of 60 reaches both of them. Changing one of these sizes opens a
    // gap unless the others follow.
    room.Child(Shape("Floor", kPlane, Mat("Floor"), {0, 0, 9}, {60, 1, 50}));
    // Turning the plane about X stands its local Z upright, so the third scale value is the wall's
    // height: 32, centred at 16, runs from the floor to y 32. The side walls use the same order of
    // sizes.
    room.Child(Shape("BackWall", kPlane, Mat("Wall"), {0, 16, -16}, {60, 1, 32}, {90, 0, 0}));
    room.Child(Shape("LeftWall", kPlane, Mat("Wall"), {-30, 16, 9}, {50, 1, 32}, {90, 0, -90}));
    room.Child(Shape("RightWall", kPlane, Mat("Wall"), {30, 16, 9}, {50, 1, 32}, {90, 0, 90}));
    room.Child(Shape("SkirtingBack", kBox, Mat("Skirting"), {0, 0.6f, -15.8f}, {60, 1.2f, 0.4f}));
    room.Child(Shape("SkirtingLeft", kBox, Mat("Skirting"), {-29.8f, 0.6f, 9}, {0.4f, 1.2f, 50}));
    room.Child(Shape("SkirtingRight", kBox, Mat("Skirting"), {29.8f, 0.6f, 9}, {0.4f, 1.2f, 50}));
    room.Child(Shape("ChairRail", kBox, Mat("Trim"), {0, 8, -15.85f}, {60, 0.35f, 0.3f}));
    return room;
}

Node Window() {
    // On the back wall, left of the patient: a bright sky behind a white frame and its cross bars.
    Node w = Group("Window", {-8, 15, -15.9f});
    // The sky lies 0.12 in front of the back wall (-15.9 + 0.02 against -16), because two surfaces
    // at one depth would flicker. The frame hides its edges: they are at 5 and 6, the frame's
    // inner edges at 4.95 and 5.9.
    w.Child(Shape("Sky", kPlane, Mat("Sky"), {0, 0, 0.02f}, {10, 1, 12}, {90, 0, 0}));
    w.Child(Shape("FrameTop", kBox, Mat("Trim"), {0, 6.2f, 0.3f}, {11, 0.6f, 0.6f}));
    // Both this piece and the other frame parts start at z 0, but this one is 1.0 deep instead of
    // 0.6, so it stands out like a sill.
    w.Child(Shape("FrameBottom", kBox, Mat("Trim"), {0, -6.2f, 0.5f}, {11.6f, 0.6f, 1.0f}));
    w.Child(Shape("FrameLeft", kBox, Mat("Trim"), {-5.25f, 0, 0.3f}, {0.6f, 12.8f, 0.6f}));
    w.Child(Shape("FrameRight", kBox, Mat("Trim"), {5.25f, 0, 0.3f}, {0.6f, 12.8f, 0.6f}));
    w.Child(Shape("BarVertical", kBox, Mat("Trim"), {0, 0, 0.2f}, {0.3f, 12, 0.3f}));
    w.Child(Shape("BarHorizontal", kBox, Mat("Trim"), {0, 1.5f, 0.2f}, {10, 0.3f, 0.3f}));
    return w;
}

Node Cabinet() {
    Node c = Group("MedicineCabinet", {-17, 0, -13.5f});
    c.Child(Shape("Body", kBox, Mat("WhitePaint"), {0, 9, 0}, {8, 18, 4}));
    c.Child(Shape("Plinth", kBox, Mat("Skirting"), {0, 0.5f, 0.1f}, {8.1f, 1.0f, 4.0f}));
    // The body's front is at z 2, so whatever should show on it has to reach past that: the pane
    // spans 1.97 to 2.07.
    c.Child(Shape("Glass", kBox, Mat("Glass"), {0, 12.5f, 2.02f}, {7.2f, 9.5f, 0.1f}));
    c.Child(Shape("Shelf1", kBox, Mat("Trim"), {0, 10.5f, 2.0f}, {7.2f, 0.2f, 0.2f}));
    c.Child(Shape("Shelf2", kBox, Mat("Trim"), {0, 14.0f, 2.0f}, {7.2f, 0.2f, 0.2f}));
    c.Child(Shape("DoorLine", kBox, Mat("Trim"), {0, 4.0f, 2.02f}, {0.1f, 6.5f, 0.06f}));
    c.Child(Shape("Handle1", kBox, Mat("Metal"), {-0.6f, 5.0f, 2.1f}, {0.2f, 1.2f, 0.2f}));
    c.Child(Shape("Handle2", kBox, Mat("Metal"), {0.6f, 5.0f, 2.1f}, {0.2f, 1.2f, 0.2f}));
    const oto::Vector3 bottles[] = {{-2.6f, 11.5f, 1.2f}, {-1.4f, 11.6f, 1.2f}, {1.8f, 11.4f, 1.2f}, {-2.2f, 15.1f, 1.2f}, {1.0f, 15.3f, 1.2f}, {2.5f, 15.0f, 1.2f}};
    int i = 0;
    for (const oto::Vector3& b : bottles) {
        const bool blue = i % 2 == 0;
        const float h = 1.6f + 0.3f * static_cast<float>(i % 3);
        // Adding half of h cancels the cylinder's centring, so the foot stays at b.y - 0.8
        // whatever the height. The first bottle has b.y 11.5 and h 1.6: it spans 10.7 to 12.3,
        // just above the top of Shelf1 at 10.6.
        c.Child(Shape("Bottle" + std::to_string(i + 1), kCylinder, Mat(blue ? "BottleBlue" : "BottleAmber"),
                      {b.x, b.y + h * 0.5f - 0.8f, b.z}, {0.9f, h, 0.9f}));
        // The cap is 0.4 high and centred 0.2 above the bottle's top, so it sits right on it: 12.3
        // to 12.7 for the first bottle.
        c.Child(Shape("Cap" + std::to_string(i + 1), kCylinder, Mat("WhitePaint"),
                      {b.x, b.y + h - 0.6f, b.z}, {0.6f, 0.4f, 0.6f}));
        ++i;
    }
    // A green cross on the top door: this is a clinic.
    c.Child(Shape("CrossH", kBox, Mat("Cross"), {0, 19.6f, 0}, {2.4f, 0.8f, 0.3f}));
    c.Child(Shape("CrossV", kBox, Mat("Cross"), {0, 19.6f, 0}, {0.8f, 2.4f, 0.3f}));
    return c;
}

Node ExamLamp() {
    // A floor lamp by the chair whose shade hangs beside the patient's head.
    Node l = Group("ExamLamp", {-8.0f, 0, 1.0f});
    l.Child(Shape("Foot", kCylinder, Mat("DarkMetal"), {0, 0.2f, 0}, {3.2f, 0.4f, 3.2f}));
    l.Child(Shape("Pole", kCylinder, Mat("Metal"), {0, 8.8f, 0}, {0.4f, 17.2f, 0.4f}));
    l.Child(Shape("Joint", kSphere, Mat("DarkMetal"), {0, 17.4f, 0}, {0.8f, 0.8f, 0.8f}));
    // A cylinder stands along Y; turned 90 degrees about Z it lies along X and spans 0 to 4.2,
    // from the pole to the neck.
    l.Child(Shape("Arm", kCylinder, Mat("Metal"), {2.1f, 17.4f, 0}, {0.3f, 4.2f, 0.3f}, {0, 0, 90}));
    l.Child(Shape("Neck", kCylinder, Mat("Metal"), {4.2f, 16.9f, 0}, {0.3f, 1.0f, 0.3f}));
    l.Child(Shape("Shade", kCone, Mat("WhitePaint"), {4.2f, 15.9f, 0}, {2.8f, 1.4f, 2.8f}, {0, 0, -15}));
    // The disc shares the shade's tilt and is shifted 0.15 in x, which keeps it centred in the
    // tilted shade's lower opening.
    l.Child(Shape("Glow", kCylinder, Mat("LampGlow"), {4.05f, 15.25f, 0}, {2.5f, 0.05f, 2.5f}, {0, 0, -15}));
    return l;
}

Node Poster() {
    // A framed chart of the ear on the wall behind the desk.
    Node p = Group("EarChart", {13, 17, -15.85f});
    p.Child(Shape("Frame", kBox, Mat("Wood"), {0, 0, 0.1f}, {6.4f, 8.4f, 0.2f}));
    // The layers are stepped in z so that each shows: the frame's front is at 0.2, the paper's at
    // 0.245 and the caption's at 0.27.
    p.Child(Shape("Paper", kBox, Mat("Paper"), {0, 0, 0.22f}, {5.6f, 7.6f, 0.05f}));
    p.Child(Shape("Ear", kTorus, Mat("Lips"), {0.3f, 0.6f, 0.3f}, {3.6f, 0.3f, 5.0f}, {90, 0, 0}));
    p.Child(Shape("Canal", kSphere, Mat("Cross"), {0.6f, 0.1f, 0.3f}, {0.9f, 0.9f, 0.1f}));
    p.Child(Shape("Caption", kBox, Mat("DarkMetal"), {0, -3.0f, 0.26f}, {3.8f, 0.35f, 0.02f}));
    return p;
}

Node Slots() {
    // Decoration models of each category replace the default piece under their slot.
    Node s = Group(kDecorationSlotsName);
    for (const DecorationSlot& slot : DecorationSlots()) {
        // A slot holds only a position and a rotation; its category becomes part of the node's
        // name.
        s.Child(Group(std::string("Slot_") + slot.category, slot.position, slot.euler));
    }
    return s;
}

}  // namespace

void BuildOffice(ContentOut& out) {
    WriteShapes(out);
    WriteMaterials(out);
    Node office = Group("Office");
    office.Child(Room());
    office.Child(Window());
    office.Child(Cabinet());
    office.Child(ExamLamp());
    office.Child(Poster());
    office.Child(Slots());
    out.WriteJson(std::string(kOfficePrefab) + ".prefab.json", office.ToJson());
}

}  // namespace content
