/*
 * Builds the decoration templates as trees of simple meshes and writes them with their textures
 * and materials. Each builder paints pictures, registers them in materials through one shared Kit,
 * hangs shapes under a Node whose name becomes the file name, and hands the tree to Save. The Kit
 * remembers material names for the whole run, so the first caller of a name fixes its look and
 * later ones just get the path back. Sizes and places are plain numbers that have to fit together:
 * a thing stands on a board because its height equals the board's top.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "ContentParts.h"
#include "DecorationArt.h"
#include "Shapes.h"

// The doctor's room decorations: four models per category, each a template standing at its own
// origin; the game creates it under its category's slot in the office (DecorationSlots.h), which
// gives it its place and turn in the room. The richer (dearer) a model, the more it carries.
namespace content {

using oto::Color;
using oto::Vector2;
using oto::Vector3;

namespace {

// The rug of the richest floor lies under the chair, turned with it.
const Vector3 kChairTurn{0, -17.16f, 0};

// Materials under "Materials/Decor/", each written once per run.
class Kit {
  public:
    explicit Kit(ContentOut& out) : m_Out(out) {}
    // Gives the path without .mat.json, whether or not this call wrote a file. A failed write is
    // not reported here; ContentOut logs and counts it.
    std::string Paint(const std::string& name, const Color& color, float gloss = 0.2f,
                      const std::string& texture = "", const Vector2& tiling = {1, 1}) {
        const std::string path = "Materials/Decor/" + name;
        // insert tells whether the name is new. A second call with another colour under the same
        // name changes nothing, so callers that share a name, such as Brass or GoldTrim, have to
        // pass the same values.
        if (m_Written.insert(name).second) {
            m_Out.WriteJson(path + ".mat.json", Material(color, texture, gloss, tiling));
        }
        return path;
    }
    // A texture under "Textures/Decor/"; gives its resource path.
    std::string Texture(const std::string& name, const Picture& pic) {
        // Unlike Paint this has no memory of names: a second picture under one name would
        // overwrite the first. Textures and materials lie in different folders, so both may be
        // called FloorOak.
        const std::string path = "Textures/Decor/" + name;
        m_Out.WritePng(path + ".png", pic.width, pic.height, pic.pixels);
        return path;
    }
    ContentOut& out() { return m_Out; }

  private:
    ContentOut& m_Out;
    std::set<std::string> m_Written;
};

// The root's name is also the file name, so floor_001 becomes _Models/floor_001.prefab.json and
// two models must not share a name. The model has to be complete by now, as its JSON is made here.
void Save(ContentOut& out, const Node& model) {
    out.WriteJson("_Models/" + model.name + ".prefab.json", model.ToJson());
}

// A steady pseudo-random value in [0, 1).
float Pick(int i, int salt) {
    // Multiplying and shifting mixes the two numbers with unsigned wrap-around and without stored
    // state, so one pair of arguments gives the same value in each run and the files keep their
    // bytes. The remainder leaves 1000 steps, from 0 to 0.999.
    unsigned h = static_cast<unsigned>(i) * 2654435761u ^ static_cast<unsigned>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h % 1000u) / 1000.0f;
}

// Books standing on a board whose top is at y, from x0 to the right, spines facing +Z.
Node Books(Kit& kit, const std::string& name, float x0, float x1, float y, float z, int salt,
           float maxHeight) {
    // The index in this table is also the number in the material's name, Book0 to Book5, so
    // reordering the colours changes what those names look like.
    static const Color kSpines[] = {{0.85f, 0.36f, 0.33f, 1}, {0.30f, 0.55f, 0.78f, 1},
                                    {0.96f, 0.78f, 0.36f, 1}, {0.36f, 0.68f, 0.52f, 1},
                                    {0.62f, 0.44f, 0.72f, 1}, {0.95f, 0.95f, 0.90f, 1}};
    Node g = Group(name);
    float x = x0;
    // Another book starts only while more than 0.3 of the board is free. With x0 -2.3 and x1 0.2
    // the last one starts left of -0.1.
    for (int i = 0; x < x1 - 0.3f; ++i) {
        // Widths run from 0.35 to just under 0.65, cut to the room left, so the row ends at x1 at
        // the latest.
        const float w = std::min(0.35f + 0.3f * Pick(i, salt), x1 - x);
        // The neighbouring salts give height and colour their own sequences. A maxHeight of 2.4
        // gives books from 1.73 to just under 2.4 tall.
        const float h = maxHeight * (0.72f + 0.28f * Pick(i, salt + 1));
        const int c = static_cast<int>(Pick(i, salt + 2) * 6.0f) % 6;
        const std::string mat = kit.Paint("Book" + std::to_string(c), kSpines[c], 0.15f);
        // Shapes are placed by their centre: half the width and height are added so that the
        // book's left edge is at x and its foot at y.
        g.Child(
            Shape("Book" + std::to_string(i + 1), kBox, mat, {x + w * 0.5f, y + h * 0.5f, z}, {w, h, 1.3f}));
        // A pale band across every other spine.
        if (i % 2 == 0) {
            // The book is 1.3 deep, so its spine lies at z + 0.65; the band, 0.02 thick, reaches
            // from there to z + 0.67 and stays visible.
            g.Child(Shape("Band" + std::to_string(i + 1), kBox,
                          kit.Paint("BookBand", {0.98f, 0.92f, 0.70f, 1}, 0.4f),
                          {x + w * 0.5f, y + h * 0.75f, z + 0.66f}, {w * 0.9f, 0.12f, 0.02f}));
        }
        x += w + 0.03f;
    }
    return g;
}

// A round jar with a lid on a surface at height y.
Node Jar(const std::string& name, const Vector3& at, float width, float height, const std::string& glass,
         const std::string& lid) {
    // The origin is the underside, so callers pass the height of the board's top. The lid is 0.24
    // thick with its centre 0.12 above the body, which puts it right on the rim.
    Node j = Group(name, at);
    j.Child(Shape("Body", kCylinder, glass, {0, height * 0.5f, 0}, {width, height, width}));
    j.Child(Shape("Lid", kCylinder, lid, {0, height + 0.12f, 0}, {width * 0.8f, 0.24f, width * 0.8f}));
    // The knob's size follows the width, its place does not. At width 1 it spans 0.175 to 0.425
    // above the body, its foot sunk into the lid, whose top is at 0.24.
    j.Child(Shape("Knob", kSphere, lid, {0, height + 0.3f, 0}, {width * 0.3f, width * 0.25f, width * 0.3f}));
    return j;
}

// A small potted plant for desks and shelves: pot, soil, a tuft of leaves.
Node LittlePlant(Kit& kit, const std::string& name, const Vector3& at, float scale, const Color& pot) {
    Node p = Group(name, at);
    // The material name holds the pot's red part in hundredths: red 0.85 gives LittlePot85. Two
    // pots of equal red would share one material even if green and blue differ, and the first
    // would win.
    const std::string potMat =
        kit.Paint("LittlePot" + std::to_string(static_cast<int>(pot.r * 100)), pot, 0.3f);
    const std::string leaf = kit.Paint("LeafBright", {0.40f, 0.72f, 0.36f, 1}, 0.3f);
    p.Child(
        Shape("Pot", kCylinder, potMat, {0, 0.5f * scale, 0}, {1.0f * scale, 1.0f * scale, 1.0f * scale}));
    // Five turns of 72 degrees close the circle. The leaves share one centre at 1.3 and tilt by 25
    // degrees, so their lower ends are hidden in the pot, which ends at 1.0 (both times scale).
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 72.0f;
        p.Child(Shape("Leaf" + std::to_string(i + 1), kSphere, leaf, {0, 1.3f * scale, 0},
                      {0.35f * scale, 1.4f * scale, 0.2f * scale}, {0, a, 25}));
    }
    return p;
}

// ---- Floors --------------------------------------------------------------------------------

Node FloorPlane(const std::string& mat) {
    // Just above the office's own floor, which it hides.
    return Shape("Surface", kPlane, mat, {0, 0.02f, 9}, {60, 1, 50});
}

// The plane is 60 by 50 and the tiling sets the size of one repeat: {5, 4} gives 12 by 12.5 units.
// The picture's own count divides that further, so a checker of 4 tiles has squares of 3 by 3.125.
void BuildFloors(Kit& kit) {
    {
        const auto tex = kit.Texture("FloorOak", DecorationArt::Planks(256, 4, {0.90f, 0.76f, 0.58f, 1},
                                                                       {0.70f, 0.52f, 0.36f, 1}, 41));
        Node m = Group("floor_001");
        m.Child(FloorPlane(kit.Paint("FloorOak", {1, 1, 1, 1}, 0.3f, tex, {5, 4})));
        Save(kit.out(), m);
    }
    {
        const auto tex = kit.Texture(
            "FloorChecker", DecorationArt::Checker(256, 4, {0.97f, 0.97f, 0.95f, 1}, {0.62f, 0.84f, 0.80f, 1},
                                                   {0.80f, 0.82f, 0.80f, 1}, 42));
        Node m = Group("floor_002");
        m.Child(FloorPlane(kit.Paint("FloorChecker", {1, 1, 1, 1}, 0.5f, tex, {5, 4})));
        Save(kit.out(), m);
    }
    {
        const auto tex = kit.Texture("FloorMarble", DecorationArt::Marble(256, {0.95f, 0.94f, 0.92f, 1},
                                                                          {0.48f, 0.50f, 0.56f, 1}, 43));
        Node m = Group("floor_003");
        m.Child(FloorPlane(kit.Paint("FloorMarble", {1, 1, 1, 1}, 0.75f, tex, {3, 2.5f})));
        // A brass inlay frames the treatment corner.
        const std::string brass = kit.Paint("Brass", {0.86f, 0.70f, 0.38f, 1}, 0.8f);
        // The strips are 0.04 thick around y 0.03, so they reach from 0.01 to 0.05 and stand out
        // of the floor plane at 0.02. Around the centre z 3 the frame covers x from -17 to 17 and
        // z from -8 to 14.
        Node inlay = Group("Inlay", {0, 0.03f, 3});
        inlay.Child(Shape("Front", kBox, brass, {0, 0, 11}, {34, 0.04f, 0.35f}));
        inlay.Child(Shape("Back", kBox, brass, {0, 0, -11}, {34, 0.04f, 0.35f}));
        inlay.Child(Shape("Left", kBox, brass, {-17, 0, 0}, {0.35f, 0.04f, 22}));
        inlay.Child(Shape("Right", kBox, brass, {17, 0, 0}, {0.35f, 0.04f, 22}));
        inlay.Child(Shape("Star", kBox, brass, {0, 0, 0}, {2.2f, 0.04f, 2.2f}, {0, 45, 0}));
        // Child turns the node into JSON at once. Shapes added to inlay after this line would not
        // reach the model, so groups are filled first and hung up last.
        m.Child(inlay);
        Save(kit.out(), m);
    }
    {
        const auto tex = kit.Texture(
            "FloorParquet",
            DecorationArt::Herringbone(256, {0.82f, 0.60f, 0.38f, 1}, {0.52f, 0.32f, 0.18f, 1}, 44));
        // 256 by 192 pixels is the same 4 to 3 shape as the pile of 22 by 16.5, so the medallion
        // is not stretched.
        const auto rug =
            kit.Texture("Rug", DecorationArt::Rug(256, 192, {0.78f, 0.30f, 0.30f, 1},
                                                  {0.20f, 0.26f, 0.45f, 1}, {0.96f, 0.82f, 0.50f, 1}, 45));
        Node m = Group("floor_004");
        m.Child(FloorPlane(kit.Paint("FloorParquet", {1, 1, 1, 1}, 0.45f, tex, {6, 5})));
        // The rug lies under the treatment chair, square to it.
        Node r = Group("Rug", {0.15f, 0, 5.5f}, kChairTurn);
        // The pile spans y 0.02 to 0.14 and so rests on the floor plane. The floor's slot is at
        // the origin without a turn, so the rug's x 0.15 and its turn can repeat the chair slot's
        // numbers; if that slot moves, both have to follow.
        r.Child(Shape("Pile", kBox, kit.Paint("Rug", {1, 1, 1, 1}, 0.05f, rug), {0, 0.08f, 0},
                      {22, 0.12f, 16.5f}));
        m.Child(r);
        Save(kit.out(), m);
    }
}

// ---- Walls (the back wall, seen behind the patient) ----------------------------------------

Node WallPlane(const std::string& name, const std::string& mat, float bottom, float top) {
    // Just in front of the office's wall.
    return Shape(name, kPlane, mat, {0, (bottom + top) * 0.5f, 0.03f}, {60, 1, top - bottom}, {90, 0, 0});
}

// Wood wainscot below the chair rail: a board with upright battens (or framed panels).
Node Wainscot(Kit& kit, const std::string& wood, bool framed) {
    // The board fills the wall from 0 to 8 and z from 0.04 to 0.20, in front of the wall plane at
    // 0.03. Wallpaper above it therefore starts at 8.
    Node w = Group("Wainscot");
    w.Child(Shape("Board", kBox, wood, {0, 4, 0.12f}, {60, 8, 0.16f}));
    const std::string trim = framed ? kit.Paint("GoldTrim", {0.88f, 0.72f, 0.40f, 1}, 0.85f) : wood;
    // 15 bays, 4 apart: x runs from -28 to 28, symmetric on the 60 wide board.
    for (int i = 0; i < 15; ++i) {
        const float x = -28.0f + 4.0f * static_cast<float>(i);
        // A framed panel is 3.32 wide over its gold strips, which leaves 0.68 to the next. In
        // depth the raised field ends at 0.31 and the strips at 0.35, so the gold stands a little
        // proud.
        if (framed) {
            Node p = Group("Panel" + std::to_string(i + 1), {x, 4.4f, 0.2f});
            p.Child(Shape("Raised", kBox, wood, {0, 0, 0.05f}, {3.0f, 5.2f, 0.12f}));
            p.Child(Shape("Top", kBox, trim, {0, 2.7f, 0.1f}, {3.2f, 0.12f, 0.1f}));
            p.Child(Shape("Bottom", kBox, trim, {0, -2.7f, 0.1f}, {3.2f, 0.12f, 0.1f}));
            p.Child(Shape("Left", kBox, trim, {-1.6f, 0, 0.1f}, {0.12f, 5.5f, 0.1f}));
            p.Child(Shape("Right", kBox, trim, {1.6f, 0, 0.1f}, {0.12f, 5.5f, 0.1f}));
            w.Child(p);
        } else {
            w.Child(Shape("Batten" + std::to_string(i + 1), kBox, wood, {x, 4, 0.24f}, {0.3f, 8, 0.1f}));
        }
    }
    return w;
}

// A wall is a plane that ends at height 32, either from the floor up or above a wainscot. Local z
// 0 is the wall's slot and positive z points into the room, so a larger z covers a smaller one.
void BuildWalls(Kit& kit) {
    {
        Node m = Group("wall_001");
        m.Child(WallPlane("Paint", kit.Paint("WallMint", {0.84f, 0.93f, 0.90f, 1}, 0.05f), 0, 32));
        Save(kit.out(), m);
    }
    {
        const auto tex = kit.Texture("WallStripes", DecorationArt::Stripes(128, 2, {0.99f, 0.95f, 0.88f, 1},
                                                                           {0.98f, 0.82f, 0.72f, 1}, 51));
        Node m = Group("wall_002");
        m.Child(WallPlane("Paper", kit.Paint("WallStripes", {1, 1, 1, 1}, 0.05f, tex, {20, 1}), 0, 32));
        Save(kit.out(), m);
    }
    {
        const auto tex = kit.Texture(
            "WallFlowers", DecorationArt::Flowers(128, {0.78f, 0.88f, 0.80f, 1}, {0.99f, 0.98f, 0.94f, 1},
                                                  {0.96f, 0.74f, 0.40f, 1}, 52));
        const auto wood = kit.Texture(
            "PanelOak", TextureArt::WoodGrain(128, {0.86f, 0.70f, 0.52f, 1}, {0.66f, 0.48f, 0.32f, 1}, 53));
        Node m = Group("wall_003");
        // The paper is 60 by 24, so {15, 6} keeps the repeat square, 4 by 4. It starts at 8, where
        // the wainscot ends.
        m.Child(WallPlane("Paper", kit.Paint("WallFlowers", {1, 1, 1, 1}, 0.05f, tex, {15, 6}), 8, 32));
        m.Child(Wainscot(kit, kit.Paint("PanelOak", {1, 1, 1, 1}, 0.3f, wood, {8, 1}), false));
        Save(kit.out(), m);
    }
    {
        const auto tex = kit.Texture("WallLattice", DecorationArt::Lattice(128, {0.56f, 0.74f, 0.72f, 1},
                                                                           {0.90f, 0.78f, 0.50f, 1}, 54));
        const auto wood = kit.Texture("PanelWalnut", TextureArt::WoodGrain(128, {0.58f, 0.38f, 0.24f, 1},
                                                                           {0.36f, 0.22f, 0.13f, 1}, 55));
        const auto art = kit.Texture("Landscape", DecorationArt::Landscape(192, 120, 56));
        const std::string gold = kit.Paint("GoldTrim", {0.88f, 0.72f, 0.40f, 1}, 0.85f);
        const std::string walnut = kit.Paint("PanelWalnut", {1, 1, 1, 1}, 0.4f, wood, {8, 1});
        Node m = Group("wall_004");
        m.Child(WallPlane("Paper", kit.Paint("WallLattice", {1, 1, 1, 1}, 0.1f, tex, {15, 8}), 8, 32));
        m.Child(Wainscot(kit, walnut, true));
        // Reaches from 30.8 to 32 and so closes flush with the top of the paper.
        m.Child(Shape("Crown", kBox, walnut, {0, 31.4f, 0.4f}, {60, 1.2f, 0.8f}));
        m.Child(Shape("CrownTrim", kBox, gold, {0, 30.7f, 0.82f}, {60, 0.18f, 0.1f}));
        // A framed landscape above the patient's head.
        Node p = Group("Painting", {0.5f, 25.2f, 0.1f});
        // The layers are stacked in depth, frame front at 0.4, mount at 0.445, canvas at 0.46, so
        // each shows before the one behind it and no two faces coincide.
        p.Child(Shape("Frame", kBox, gold, {0, 0, 0.2f}, {11, 7.2f, 0.4f}));
        p.Child(Shape("Mount", kBox, kit.Paint("Mount", {0.97f, 0.95f, 0.90f, 1}, 0.05f), {0, 0, 0.42f},
                      {10, 6.2f, 0.05f}));
        p.Child(Shape("Canvas", kPlane, kit.Paint("Landscape", {1, 1, 1, 1}, 0.1f, art), {0, 0, 0.46f},
                      {8.8f, 1, 5.2f}, {90, 0, 0}));
        m.Child(p);
        // Two sconces light the painting.
        for (int s = 0; s < 2; ++s) {
            // Not mirrored about 0 but about the painting's centre at 0.5: both sconces are 8
            // units away from it.
            const float x = s == 0 ? -7.5f : 8.5f;
            Node c = Group(s == 0 ? "SconceLeft" : "SconceRight", {x, 25, 0});
            // The quarter turn about x points the cylinder's axis out of the wall. The arm runs
            // from z 0.1 in the plate to 1.3, below the middle of the shade.
            c.Child(Shape("Plate", kCylinder, gold, {0, 0, 0.1f}, {0.9f, 0.2f, 0.9f}, {90, 0, 0}));
            c.Child(Shape("Arm", kCylinder, gold, {0, 0, 0.7f}, {0.2f, 1.2f, 0.2f}, {90, 0, 0}));
            c.Child(Shape("Shade", kCone, kit.Paint("ShadeCream", {1.0f, 0.95f, 0.84f, 1}, 0.1f),
                          {0, 0.9f, 1.3f}, {1.6f, 1.4f, 1.6f}));
            m.Child(c);
        }
        Save(kit.out(), m);
    }
}

// ---- Desks (the doctor's desk; its front faces the room) ------------------------------------

// The screen, papers and pen cup every desk carries, on a top at height y.
void Workstation(Kit& kit, Node& d, float y, const std::string& frame) {
    // y has to be the height of the surface the things stand on: for desk_001 the top's centre
    // 7.45 plus half its thickness, 7.65. The shapes go straight into d, without a group of their
    // own. The stand reaches y + 1.6, which is 0.2 inside the monitor.
    d.Child(Shape("MonitorStand", kBox, frame, {-1.0f, y + 0.8f, -1.5f}, {0.5f, 1.6f, 0.5f}));
    d.Child(Shape("MonitorFoot", kBox, frame, {-1.0f, y + 0.05f, -1.4f}, {2.0f, 0.1f, 1.2f}));
    d.Child(Shape("Monitor", kBox, frame, {-1.0f, y + 3.0f, -1.6f}, {5.0f, 3.2f, 0.3f}));
    d.Child(Shape("Screen", kBox, kit.Paint("ScreenGlow", {0.55f, 0.80f, 0.92f, 1}, 0.9f),
                  {-1.0f, y + 3.0f, -1.42f}, {4.6f, 2.8f, 0.05f}));
    d.Child(Shape("Keyboard", kBox, frame, {-1.0f, y + 0.08f, 0.8f}, {3.6f, 0.16f, 1.1f}));
    d.Child(Shape("Papers", kBox, kit.Paint("PaperWhite", {0.98f, 0.98f, 0.96f, 1}, 0.0f),
                  {2.6f, y + 0.06f, 1.0f}, {2.2f, 0.12f, 2.9f}, {0, 8, 0}));
}

// A block centred at x, standing on the floor and topY high, so callers pass the underside of the
// desk top: 7.4 - 0.25 = 7.15 for desk_002.
Node Drawers(const std::string& name, float x, float topY, int count, const std::string& body,
             const std::string& front, const std::string& handle) {
    Node p = Group(name, {x, 0, 0});
    p.Child(Shape("Body", kBox, body, {0, topY * 0.5f, 0}, {3.8f, topY, 5.0f}));
    // The fronts share the span from 0.4 to topY - 0.2. With topY 7.15 and three drawers each gets
    // 2.18, of which the front takes all but a joint of 0.25.
    const float h = (topY - 0.6f) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float cy = 0.4f + h * (static_cast<float>(i) + 0.5f);
        p.Child(
            Shape("Front" + std::to_string(i + 1), kBox, front, {0, cy, 2.53f}, {3.4f, h - 0.25f, 0.08f}));
        p.Child(Shape("Handle" + std::to_string(i + 1), kBox, handle, {0, cy + h * 0.2f, 2.65f},
                      {1.2f, 0.18f, 0.16f}));
    }
    return p;
}

void BuildDesks(Kit& kit) {
    const std::string dark = kit.Paint("DarkGrey", {0.25f, 0.27f, 0.30f, 1}, 0.5f);
    const std::string steel = kit.Paint("Steel", {0.78f, 0.80f, 0.82f, 1}, 0.8f);
    const std::string white = kit.Paint("White", {0.96f, 0.96f, 0.95f, 1}, 0.35f);
    const auto oakTex = kit.Texture(
        "DeskOak", TextureArt::WoodGrain(128, {0.90f, 0.74f, 0.54f, 1}, {0.70f, 0.52f, 0.34f, 1}, 61));
    const std::string oak = kit.Paint("DeskOak", {1, 1, 1, 1}, 0.3f, oakTex);
    {
        // A light table on slim legs.
        Node d = Group("desk_001");
        d.Child(Shape("Top", kBox, oak, {0, 7.45f, 0}, {10.5f, 0.4f, 5.2f}));
        // i % 2 picks the side and i < 2 the front pair: legs 1 and 2 stand at z 2.2, legs 3 and 4
        // at -2.2.
        for (int i = 0; i < 4; ++i) {
            const float x = i % 2 == 0 ? -4.8f : 4.8f;
            const float z = i < 2 ? 2.2f : -2.2f;
            d.Child(
                Shape("Leg" + std::to_string(i + 1), kCylinder, white, {x, 3.6f, z}, {0.45f, 7.2f, 0.45f}));
        }
        Workstation(kit, d, 7.65f, dark);
        d.Child(Shape("PenCup", kCylinder, kit.Paint("Teal", {0.20f, 0.58f, 0.62f, 1}, 0.4f),
                      {-4.2f, 8.3f, 1.2f}, {0.8f, 1.3f, 0.8f}));
        Save(kit.out(), d);
    }
    {
        // White desk with a drawer block and mint fronts.
        Node d = Group("desk_002");
        d.Child(Shape("Top", kBox, white, {0, 7.4f, 0}, {11, 0.5f, 5.5f}));
        // The block spans x 1.5 to 5.3 and carries the right end, so legs are needed only on the
        // left.
        d.Child(Drawers("DrawerBlock", 3.4f, 7.15f, 3, white,
                        kit.Paint("Mint", {0.62f, 0.86f, 0.80f, 1}, 0.3f), steel));
        d.Child(Shape("LegLeftFront", kBox, steel, {-5.0f, 3.6f, 2.3f}, {0.4f, 7.2f, 0.4f}));
        d.Child(Shape("LegLeftBack", kBox, steel, {-5.0f, 3.6f, -2.3f}, {0.4f, 7.2f, 0.4f}));
        d.Child(Shape("Rail", kBox, steel, {-5.0f, 0.6f, 0}, {0.3f, 0.3f, 4.6f}));
        Workstation(kit, d, 7.65f, dark);
        Node mug = Group("Mug", {-4.3f, 7.65f, 1.2f});
        mug.Child(Shape("Cup", kCylinder, kit.Paint("Coral", {0.95f, 0.52f, 0.45f, 1}, 0.5f), {0, 0.55f, 0},
                        {0.9f, 1.1f, 0.9f}));
        mug.Child(Shape("Handle", kTorus, kit.Paint("Coral", {0.95f, 0.52f, 0.45f, 1}, 0.5f),
                        {0.5f, 0.55f, 0}, {0.7f, 0.7f, 0.7f}, {90, 0, 0}));
        d.Child(mug);
        Save(kit.out(), d);
    }
    {
        // Oak desk on two drawer pedestals, with a desk lamp and books.
        const std::string brass = kit.Paint("Brass", {0.86f, 0.70f, 0.38f, 1}, 0.8f);
        Node d = Group("desk_003");
        d.Child(Shape("Top", kBox, oak, {0, 7.4f, 0}, {11.4f, 0.6f, 5.8f}));
        d.Child(Shape("Edge", kBox, kit.Paint("OakDark", {0.58f, 0.40f, 0.26f, 1}, 0.3f), {0, 7.05f, 2.85f},
                      {11.4f, 0.2f, 0.15f}));
        // Each pedestal is 3.8 wide; at -3.6 and 3.6 they leave a knee space of 3.4 between x -1.7
        // and 1.7.
        d.Child(Drawers("PedestalLeft", -3.6f, 7.1f, 3, oak, oak, brass));
        d.Child(Drawers("PedestalRight", 3.6f, 7.1f, 3, oak, oak, brass));
        Workstation(kit, d, 7.7f, dark);
        Node lamp = Group("Lamp", {-4.6f, 7.7f, -1.2f});
        lamp.Child(Shape("Foot", kCylinder, brass, {0, 0.1f, 0}, {1.3f, 0.2f, 1.3f}));
        lamp.Child(Shape("Stem", kCylinder, brass, {0, 1.6f, 0}, {0.15f, 3.0f, 0.15f}, {0, 0, -10}));
        lamp.Child(Shape("Shade", kCone, kit.Paint("ShadeCream", {1.0f, 0.95f, 0.84f, 1}, 0.1f),
                         {0.3f, 3.3f, 0.2f}, {1.8f, 1.2f, 1.8f}));
        d.Child(lamp);
        Node books = Group("BookStack", {4.3f, 7.7f, -1.3f});
        // These names and tints repeat entries 0, 1 and 3 of the table in Books and have to match
        // it: desks are built before shelves, so the materials written here are the ones the shelf
        // books use.
        const char* colors[] = {"Book0", "Book1", "Book3"};
        const Color tints[] = {{0.85f, 0.36f, 0.33f, 1}, {0.30f, 0.55f, 0.78f, 1}, {0.36f, 0.68f, 0.52f, 1}};
        for (int i = 0; i < 3; ++i) {
            // Books are 0.4 thick and 0.42 apart; each is 0.2 narrower than the one below and
            // turned 9 degrees further, to -6, 3 and 12.
            books.Child(Shape(
                std::string("Book") + std::to_string(i + 1), kBox, kit.Paint(colors[i], tints[i], 0.15f),
                {0, 0.22f + 0.42f * static_cast<float>(i), 0},
                {2.0f - 0.2f * static_cast<float>(i), 0.4f, 1.5f}, {0, static_cast<float>(i * 9 - 6), 0}));
        }
        d.Child(books);
        Save(kit.out(), d);
    }
    {
        // Walnut writing desk: modesty panel, leather inlay, gold trim, banker's lamp, globe.
        const auto walnutTex = kit.Texture(
            "DeskWalnut", TextureArt::WoodGrain(128, {0.58f, 0.38f, 0.24f, 1}, {0.34f, 0.20f, 0.12f, 1}, 62));
        const std::string walnut = kit.Paint("DeskWalnut", {1, 1, 1, 1}, 0.5f, walnutTex);
        const std::string gold = kit.Paint("GoldTrim", {0.88f, 0.72f, 0.40f, 1}, 0.85f);
        const std::string leather = kit.Paint("LeatherGreen", {0.22f, 0.45f, 0.34f, 1}, 0.4f);
        Node d = Group("desk_004");
        d.Child(Shape("Top", kBox, walnut, {0, 7.4f, 0}, {12, 0.6f, 6}));
        // Rises to 7.73, 0.03 above the wood. That is why the things on this desk stand at 7.73
        // and not at 7.7.
        d.Child(Shape("Inlay", kBox, leather, {0, 7.71f, 0.2f}, {9.6f, 0.04f, 4.2f}));
        d.Child(Shape("TrimFront", kBox, gold, {0, 7.4f, 3.02f}, {12, 0.15f, 0.06f}));
        d.Child(Drawers("PedestalLeft", -3.9f, 7.1f, 3, walnut, walnut, gold));
        d.Child(Drawers("PedestalRight", 3.9f, 7.1f, 3, walnut, walnut, gold));
        // 4.0 wide, which fills the space between the pedestals from x -2 to 2. Panel and inset
        // follow in steps of a few hundredths towards the front; the inset is 0.3 smaller, so a
        // gold edge of 0.15 stays visible around it.
        d.Child(Shape("Modesty", kBox, walnut, {0, 4.4f, 2.0f}, {4.0f, 5.2f, 0.3f}));
        d.Child(Shape("ModestyPanel", kBox, gold, {0, 4.4f, 2.17f}, {3.0f, 3.8f, 0.04f}));
        d.Child(Shape("ModestyInset", kBox, walnut, {0, 4.4f, 2.2f}, {2.7f, 3.5f, 0.04f}));
        for (int i = 0; i < 2; ++i) {
            d.Child(Shape(i == 0 ? "PlinthLeft" : "PlinthRight", kBox, gold,
                          {i == 0 ? -3.9f : 3.9f, 0.15f, 0.1f}, {4.0f, 0.3f, 5.2f}));
        }
        Workstation(kit, d, 7.73f, dark);
        Node lamp = Group("BankersLamp", {-4.7f, 7.73f, -1.3f});
        lamp.Child(Shape("Foot", kCylinder, gold, {0, 0.15f, 0}, {1.4f, 0.3f, 1.0f}));
        lamp.Child(Shape("Stem", kCylinder, gold, {0, 1.2f, 0}, {0.2f, 2.0f, 0.2f}));
        lamp.Child(Shape("Shade", kCylinder, kit.Paint("GlassGreen", {0.18f, 0.55f, 0.36f, 1}, 0.9f),
                         {0, 2.3f, 0.3f}, {2.4f, 0.7f, 1.0f}, {0, 0, 90}));
        d.Child(lamp);
        Node globe = Group("Globe", {4.6f, 7.73f, -1.4f});
        globe.Child(Shape("Foot", kCylinder, gold, {0, 0.12f, 0}, {1.0f, 0.24f, 1.0f}));
        globe.Child(Shape("Stem", kCylinder, gold, {0, 0.7f, 0}, {0.15f, 1.0f, 0.15f}));
        globe.Child(Shape("Ball", kSphere, kit.Paint("GlobeSea", {0.36f, 0.64f, 0.88f, 1}, 0.6f),
                          {0, 2.0f, 0}, {1.9f, 1.9f, 1.9f}));
        // Sits off the ball's centre by about 0.52, so one side breaks through the surface of the
        // ball (radius 0.95) and the rest is hidden inside.
        globe.Child(Shape("Land", kSphere, kit.Paint("GlobeLand", {0.52f, 0.76f, 0.42f, 1}, 0.3f),
                          {0.25f, 2.3f, 0.35f}, {1.3f, 1.0f, 1.35f}, {20, 30, 0}));
        globe.Child(Shape("Ring", kTorus, gold, {0, 2.0f, 0}, {2.4f, 2.4f, 2.4f}, {70, 0, 0}));
        d.Child(globe);
        Node photo = Group("Photo", {2.2f, 7.73f, -1.8f}, {0, -15, 0});
        photo.Child(Shape("Frame", kBox, gold, {0, 0.9f, 0}, {1.6f, 1.8f, 0.15f}, {-10, 0, 0}));
        photo.Child(Shape("Picture", kBox, kit.Paint("PhotoSky", {0.60f, 0.78f, 0.95f, 1}, 0.2f),
                          {0, 0.92f, 0.09f}, {1.3f, 1.5f, 0.02f}, {-10, 0, 0}));
        d.Child(photo);
        d.Child(LittlePlant(kit, "Succulent", {-3.0f, 7.73f, 1.8f}, 0.7f, {0.95f, 0.95f, 0.92f, 1}));
        Save(kit.out(), d);
    }
}

// ---- Chairs (the patient's treatment chair: the seat top at 5.05, the arms where the hands
// rest at 6.9, the back behind the shoulders) ----------------------------------------------

void BuildChairs(Kit& kit) {
    // Seat and arms have to meet fixed heights whatever the thickness of the parts. In chair_001
    // the seat's top is 4.55 + 0.5 = 5.05 and the arm's 6.6 + 0.3 = 6.9; chair_003 has a thicker
    // seat and so a lower centre, 4.45 + 0.6.
    const std::string steel = kit.Paint("Steel", {0.78f, 0.80f, 0.82f, 1}, 0.8f);
    {
        const std::string teal = kit.Paint("LeatherTeal", {0.20f, 0.58f, 0.62f, 1}, 0.45f);
        Node c = Group("chair_001");
        c.Child(Shape("Base", kCylinder, steel, {0, 0.3f, 0}, {5, 0.6f, 5}));
        c.Child(Shape("Column", kCylinder, steel, {0, 2.4f, 0}, {1.2f, 3.8f, 1.2f}));
        c.Child(Shape("Seat", kBox, teal, {0, 4.55f, 0.3f}, {5.6f, 1.0f, 5.4f}));
        // Rounds the front edge: the capsule lies across the chair, is as thick as the seat and
        // has its axis on the seat's front face at z 3.0.
        c.Child(Shape("SeatFront", kCapsule, teal, {0, 4.55f, 3.0f}, {1.0f, 5.6f, 1.0f}, {0, 0, 90}));
        c.Child(Shape("Back", kBox, teal, {0, 9.2f, -2.4f}, {5.6f, 8.6f, 1.0f}, {-8, 0, 0}));
        c.Child(Shape("ArmLeft", kBox, teal, {-3.1f, 6.6f, 0.2f}, {0.8f, 0.6f, 4.8f}));
        c.Child(Shape("ArmRight", kBox, teal, {3.1f, 6.6f, 0.2f}, {0.8f, 0.6f, 4.8f}));
        c.Child(Shape("ArmPostLeft", kBox, steel, {-3.1f, 5.6f, 1.5f}, {0.4f, 1.6f, 0.4f}));
        c.Child(Shape("ArmPostRight", kBox, steel, {3.1f, 5.6f, 1.5f}, {0.4f, 1.6f, 0.4f}));
        Save(kit.out(), c);
    }
    {
        // A wooden armchair with coral cushions.
        const std::string wood = kit.Paint("OakDark", {0.58f, 0.40f, 0.26f, 1}, 0.3f);
        const std::string cushion = kit.Paint("FabricCoral", {0.95f, 0.56f, 0.48f, 1}, 0.1f);
        Node c = Group("chair_002");
        for (int i = 0; i < 4; ++i) {
            const float x = i % 2 == 0 ? -2.7f : 2.7f;
            const float z = i < 2 ? 2.5f : -2.3f;
            c.Child(
                Shape("Leg" + std::to_string(i + 1), kCylinder, wood, {x, 1.9f, z}, {0.55f, 3.8f, 0.55f}));
        }
        c.Child(Shape("Frame", kBox, wood, {0, 3.85f, 0.1f}, {6.0f, 0.5f, 5.6f}));
        c.Child(Shape("Seat", kBox, cushion, {0, 4.55f, 0.3f}, {5.4f, 1.0f, 5.2f}));
        c.Child(Shape("SeatFront", kCapsule, cushion, {0, 4.55f, 2.9f}, {1.0f, 5.4f, 1.0f}, {0, 0, 90}));
        // Frame and cushion lean by the same 8 degrees, or one would cut through the other.
        c.Child(Shape("BackFrame", kBox, wood, {0, 8.9f, -2.75f}, {6.0f, 8.8f, 0.5f}, {-8, 0, 0}));
        c.Child(Shape("Back", kBox, cushion, {0, 9.2f, -2.35f}, {5.0f, 7.4f, 0.8f}, {-8, 0, 0}));
        for (int s = 0; s < 2; ++s) {
            const float x = s == 0 ? -3.1f : 3.1f;
            const std::string side = s == 0 ? "Left" : "Right";
            c.Child(Shape("Arm" + side, kBox, wood, {x, 6.65f, 0.2f}, {0.8f, 0.5f, 5.2f}));
            c.Child(Shape("ArmPost" + side, kCylinder, wood, {x, 5.2f, 2.3f}, {0.45f, 2.6f, 0.45f}));
        }
        Save(kit.out(), c);
    }
    {
        // A cream leather recliner on a broad chrome plinth.
        const std::string cream = kit.Paint("LeatherCream", {0.96f, 0.90f, 0.80f, 1}, 0.5f);
        const std::string stitch = kit.Paint("StitchBrown", {0.62f, 0.46f, 0.34f, 1}, 0.3f);
        Node c = Group("chair_003");
        c.Child(Shape("Plinth", kCylinder, steel, {0, 0.25f, 0}, {6.4f, 0.5f, 6.0f}));
        c.Child(Shape("Column", kCylinder, steel, {0, 2.1f, 0}, {2.2f, 3.4f, 2.0f}));
        c.Child(Shape("Collar", kTorus, steel, {0, 3.6f, 0}, {3.0f, 1.2f, 2.8f}));
        c.Child(Shape("Seat", kBox, cream, {0, 4.45f, 0.3f}, {5.8f, 1.2f, 5.6f}));
        c.Child(Shape("SeatFront", kCapsule, cream, {0, 4.45f, 3.1f}, {1.2f, 5.8f, 1.2f}, {0, 0, 90}));
        c.Child(Shape("SeatSeam", kBox, stitch, {0, 4.45f, 3.72f}, {4.8f, 0.06f, 0.04f}));
        c.Child(Shape("Back", kBox, cream, {0, 9.0f, -2.5f}, {5.8f, 8.0f, 1.4f}, {-10, 0, 0}));
        c.Child(Shape("BackRoll", kCapsule, cream, {0, 13.0f, -3.2f}, {1.6f, 5.8f, 1.6f}, {0, 0, 90}));
        // Same centre height and same tilt as the back, so the strip stays on its front face over
        // the whole length.
        c.Child(Shape("BackSeam", kBox, stitch, {0, 9.0f, -1.78f}, {0.06f, 7.0f, 0.04f}, {-10, 0, 0}));
        for (int s = 0; s < 2; ++s) {
            const float x = s == 0 ? -3.2f : 3.2f;
            const std::string side = s == 0 ? "Left" : "Right";
            // Turned about x, the capsule runs from back to front. Its radius 0.5 over the centre
            // 6.4 gives the arm height of 6.9.
            c.Child(Shape("Arm" + side, kCapsule, cream, {x, 6.4f, 0.3f}, {1.0f, 5.4f, 1.0f}, {90, 0, 0}));
            c.Child(Shape("ArmSide" + side, kBox, cream, {x, 5.4f, 0.3f}, {0.9f, 1.6f, 4.6f}));
            c.Child(Shape("ArmChrome" + side, kBox, steel, {x, 4.55f, 0.3f}, {1.0f, 0.15f, 4.8f}));
        }
        Save(kit.out(), c);
    }
    {
        // A royal blue velvet throne: gold legs, tufted back, rolled arms, a crest on top.
        const std::string velvet = kit.Paint("VelvetBlue", {0.22f, 0.30f, 0.66f, 1}, 0.25f);
        const std::string gold = kit.Paint("GoldTrim", {0.88f, 0.72f, 0.40f, 1}, 0.85f);
        Node c = Group("chair_004");
        for (int i = 0; i < 4; ++i) {
            const float x = i % 2 == 0 ? -2.8f : 2.8f;
            const float z = i < 2 ? 2.6f : -2.4f;
            const std::string n = std::to_string(i + 1);
            c.Child(Shape("Leg" + n, kCylinder, gold, {x, 2.0f, z}, {0.6f, 3.6f, 0.6f}));
            c.Child(Shape("Foot" + n, kSphere, gold, {x, 0.35f, z}, {0.9f, 0.7f, 0.9f}));
            c.Child(Shape("Knee" + n, kSphere, gold, {x, 3.6f, z}, {0.8f, 0.6f, 0.8f}));
        }
        c.Child(Shape("Apron", kBox, gold, {0, 3.9f, 0.1f}, {6.2f, 0.5f, 5.8f}));
        c.Child(Shape("Seat", kBox, velvet, {0, 4.6f, 0.3f}, {5.6f, 1.0f, 5.4f}));
        c.Child(Shape("SeatFront", kCapsule, velvet, {0, 4.6f, 3.0f}, {1.1f, 5.6f, 1.1f}, {0, 0, 90}));
        c.Child(Shape("Piping", kCylinder, gold, {0, 4.15f, 3.05f}, {0.15f, 5.6f, 0.15f}, {0, 0, 90}));
        // The group carries the lean, so its parts are placed as if the back were upright.
        Node back = Group("Back", {0, 9.3f, -2.5f}, {-8, 0, 0});
        back.Child(Shape("Frame", kBox, gold, {0, 0, -0.3f}, {6.2f, 9.0f, 0.5f}));
        back.Child(Shape("Cushion", kBox, velvet, {0, 0, 0.2f}, {5.4f, 8.2f, 0.9f}));
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Buttons are numbered 1 to 9 by row. The middle column is raised by 1.2, half the
                // row distance, which gives a diamond pattern. At z 0.66 each is sunk about
                // halfway into the cushion, whose face is at 0.65.
                back.Child(Shape("Button" + std::to_string(row * 3 + col + 1), kSphere, gold,
                                 {-1.7f + 1.7f * static_cast<float>(col),
                                  -2.4f + 2.4f * static_cast<float>(row) + (col == 1 ? 1.2f : 0.0f), 0.66f},
                                 {0.35f, 0.35f, 0.2f}));
            }
        }
        back.Child(Shape("Crest", kSphere, gold, {0, 4.9f, -0.3f}, {1.2f, 1.2f, 0.5f}));
        back.Child(Shape("CrestTip", kCone, gold, {0, 5.7f, -0.3f}, {0.5f, 0.8f, 0.5f}));
        c.Child(back);
        for (int s = 0; s < 2; ++s) {
            const float x = s == 0 ? -3.15f : 3.15f;
            const std::string side = s == 0 ? "Left" : "Right";
            c.Child(Shape("Arm" + side, kCapsule, velvet, {x, 6.35f, 0.3f}, {1.1f, 5.6f, 1.1f}, {90, 0, 0}));
            c.Child(
                Shape("ArmCap" + side, kCylinder, gold, {x, 6.35f, 3.15f}, {0.9f, 0.12f, 0.9f}, {90, 0, 0}));
            c.Child(Shape("ArmPost" + side, kCylinder, gold, {x, 5.0f, 2.2f}, {0.4f, 2.0f, 0.4f}));
        }
        Save(kit.out(), c);
    }
}

// ---- Plants (by the window, of growing size) -----------------------------------------------

void BuildPlants(Kit& kit) {
    const std::string soil = kit.Paint("Soil", {0.36f, 0.26f, 0.18f, 1}, 0.0f);
    const std::string leaf = kit.Paint("Leaf", {0.32f, 0.62f, 0.32f, 1}, 0.3f);
    const std::string leafLight = kit.Paint("LeafBright", {0.40f, 0.72f, 0.36f, 1}, 0.3f);
    const std::string terracotta = kit.Paint("Terracotta", {0.85f, 0.48f, 0.32f, 1}, 0.15f);
    {
        // A small succulent on a white plant stand.
        const std::string white = kit.Paint("White", {0.96f, 0.96f, 0.95f, 1}, 0.35f);
        Node p = Group("plant_001");
        p.Child(Shape("StandTop", kCylinder, white, {0, 4.6f, 0}, {3.0f, 0.3f, 3.0f}));
        // 2.0944 is a third of a turn in radians, as cos and sin need. Angles given to Shape are
        // in degrees, as for the leaves below.
        for (int i = 0; i < 3; ++i) {
            const float a = static_cast<float>(i) * 2.0944f;
            p.Child(Shape("StandLeg" + std::to_string(i + 1), kCylinder, white,
                          {1.1f * std::cos(a), 2.3f, 1.1f * std::sin(a)}, {0.25f, 4.6f, 0.25f}));
        }
        p.Child(Shape("Pot", kCylinder, terracotta, {0, 5.9f, 0}, {2.2f, 2.3f, 2.2f}));
        p.Child(Shape("Rim", kCylinder, terracotta, {0, 7.0f, 0}, {2.5f, 0.4f, 2.5f}));
        p.Child(Shape("Soil", kCylinder, soil, {0, 7.15f, 0}, {2.1f, 0.1f, 2.1f}));
        for (int i = 0; i < 7; ++i) {
            const float a = static_cast<float>(i) * 51.4f;
            p.Child(Shape("Leaf" + std::to_string(i + 1), kSphere, i % 2 == 0 ? leaf : leafLight,
                          {0, 7.5f, 0}, {0.6f, 2.0f, 0.35f},
                          {0, a, 40.0f + static_cast<float>(i % 3) * 12.0f}));
        }
        Save(kit.out(), p);
    }
    {
        // A round leafy bush in a glazed pot.
        const std::string glaze = kit.Paint("GlazeBlue", {0.42f, 0.62f, 0.86f, 1}, 0.7f);
        Node p = Group("plant_002");
        p.Child(Shape("Pot", kCylinder, glaze, {0, 1.9f, 0}, {3.6f, 3.8f, 3.6f}));
        p.Child(Shape("Band", kCylinder, kit.Paint("White", {0.96f, 0.96f, 0.95f, 1}, 0.35f), {0, 3.0f, 0},
                      {3.65f, 0.4f, 3.65f}));
        // The pot is a solid shape without a hollow, so the soil is a thin disc at its top: the
        // pot ends at 3.8 and the soil at 3.87, which keeps it visible.
        p.Child(Shape("Soil", kCylinder, soil, {0, 3.82f, 0}, {3.3f, 0.1f, 3.3f}));
        const Vector3 clumps[] = {{0, 6.6f, 0},        {-1.4f, 5.6f, 0.6f},  {1.4f, 5.7f, 0.3f},
                                  {0.3f, 5.5f, 1.4f},  {-0.4f, 5.8f, -1.3f}, {0.8f, 7.8f, 0.4f},
                                  {-0.8f, 7.4f, -0.2f}};
        int i = 0;
        for (const Vector3& at : clumps) {
            // Sizes run from 2.6 to just under 3.1. The salt is fixed, so the bush looks the same
            // in each run.
            const float s = 2.6f + 0.5f * Pick(i, 7);
            p.Child(Shape("Clump" + std::to_string(i + 1), kSphere, i % 2 == 0 ? leaf : leafLight, at,
                          {s, s * 0.9f, s}));
            ++i;
        }
        Save(kit.out(), p);
    }
    {
        // A tall snake plant in a tall white planter.
        const std::string white = kit.Paint("CeramicWhite", {0.97f, 0.96f, 0.93f, 1}, 0.6f);
        const std::string snake = kit.Paint("LeafSnake", {0.30f, 0.55f, 0.30f, 1}, 0.4f);
        const std::string edge = kit.Paint("LeafEdge", {0.82f, 0.82f, 0.42f, 1}, 0.4f);
        Node p = Group("plant_003");
        p.Child(Shape("Planter", kCylinder, white, {0, 3.0f, 0}, {3.8f, 6.0f, 3.8f}));
        p.Child(Shape("Foot", kCylinder, kit.Paint("Brass", {0.86f, 0.70f, 0.38f, 1}, 0.8f), {0, 0.2f, 0},
                      {3.2f, 0.4f, 3.2f}));
        p.Child(Shape("Soil", kCylinder, soil, {0, 6.02f, 0}, {3.5f, 0.1f, 3.5f}));
        // Nine blades, 40 degrees apart. Pick varies each one: height 5.5 to 9, lean 6 to 16
        // degrees, distance from the middle 0.5 to 1.1, the upper ends not reached.
        for (int k = 0; k < 9; ++k) {
            const float a = static_cast<float>(k) * 40.0f;
            const float h = 5.5f + 3.5f * Pick(k, 3);
            const float lean = 6.0f + 10.0f * Pick(k, 4);
            const float r = 0.5f + 0.6f * Pick(k, 5);
            const float rad = a * oto::math::PI / 180.0f;
            // The turn is -a while the place uses +a, because a positive turn about y carries the
            // x axis towards -z; this way the blade's own x points along its place on the circle.
            // The origin is the blade's foot, so it leans about the soil and not about its middle.
            Node blade = Group("Blade" + std::to_string(k + 1), {r * std::cos(rad), 6.0f, r * std::sin(rad)},
                               {0, -a, lean});
            blade.Child(Shape("Leaf", kSphere, snake, {0, h * 0.5f, 0}, {0.9f, h, 0.22f}));
            // Wider than the leaf but thinner, so it is hidden in the middle and shows as a rim
            // along the sides.
            blade.Child(Shape("Edge", kSphere, edge, {0, h * 0.5f, 0}, {1.0f, h * 0.96f, 0.16f}));
            p.Child(blade);
        }
        Save(kit.out(), p);
    }
    {
        // A little flowering tree in a wooden planter box, pebbles around it.
        const auto woodTex = kit.Texture(
            "PlanterWood", TextureArt::WoodGrain(64, {0.78f, 0.58f, 0.40f, 1}, {0.56f, 0.38f, 0.24f, 1}, 71));
        const std::string wood = kit.Paint("PlanterWood", {1, 1, 1, 1}, 0.2f, woodTex);
        const std::string bark = kit.Paint("Bark", {0.50f, 0.36f, 0.24f, 1}, 0.1f);
        const std::string blossom = kit.Paint("Blossom", {0.98f, 0.70f, 0.78f, 1}, 0.3f);
        const std::string pebble = kit.Paint("Pebble", {0.86f, 0.85f, 0.82f, 1}, 0.5f);
        Node p = Group("plant_004");
        p.Child(Shape("Box", kBox, wood, {0, 2.6f, 0}, {5.2f, 5.2f, 5.2f}));
        p.Child(Shape("Lip", kBox, wood, {0, 5.3f, 0}, {5.8f, 0.4f, 5.8f}));
        p.Child(Shape("BandLow", kBox, kit.Paint("DarkGrey", {0.25f, 0.27f, 0.30f, 1}, 0.5f), {0, 1.0f, 0},
                      {5.3f, 0.3f, 5.3f}));
        p.Child(Shape("Soil", kBox, soil, {0, 5.45f, 0}, {5.0f, 0.1f, 5.0f}));
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 0.785f;
            p.Child(Shape("Pebble" + std::to_string(i + 1), kSphere, pebble,
                          {1.8f * std::cos(a), 5.55f, 1.8f * std::sin(a)}, {0.7f, 0.35f, 0.55f}));
        }
        p.Child(Shape("Trunk", kCylinder, bark, {0, 8.5f, 0}, {0.7f, 6.5f, 0.7f}, {0, 0, 4}));
        p.Child(Shape("Branch1", kCylinder, bark, {-0.8f, 11.2f, 0.2f}, {0.35f, 3.0f, 0.35f}, {0, 0, 35}));
        p.Child(Shape("Branch2", kCylinder, bark, {0.9f, 11.6f, -0.2f}, {0.35f, 3.0f, 0.35f}, {0, 0, -30}));
        // The crown leans away from the exam lamp's pole, in front and to the right of it.
        const Vector3 crown[] = {{0, 14.8f, -0.4f},    {-2.2f, 13.4f, 0.1f},  {2.0f, 13.6f, -0.6f},
                                 {0.4f, 13.2f, 1.2f},  {-0.5f, 13.5f, -2.2f}, {1.0f, 16.0f, 0.0f},
                                 {-1.3f, 15.8f, -0.8f}};
        // Keeps each ball's size for the blossoms below; it needs as many places as crown has
        // entries.
        float crownSize[7];
        int i = 0;
        for (const Vector3& at : crown) {
            const float s = 3.4f + 0.8f * Pick(i, 9);
            crownSize[i] = s;
            p.Child(Shape("Leaves" + std::to_string(i + 1), kSphere, i % 2 == 0 ? leaf : leafLight, at,
                          {s, s * 0.85f, s}));
            ++i;
        }
        // Blossoms sit on the leaves' surface, most of them facing the room.
        for (int k = 0; k < 14; ++k) {
            const Vector3& at = crown[k % 7];
            const float a = 0.6f + static_cast<float>(k) * 0.45f;
            // The added 0.6 pushes z to the front: only k 8, 9 and 10 end up with a slightly
            // negative z. Normalizing leaves just the direction, so the distance below depends on
            // the ball's size only.
            const Vector3 dir = glm::normalize(Vector3(
                std::cos(a), 0.5f * std::sin(static_cast<float>(k) * 1.7f), std::sin(a) * 0.8f + 0.6f));
            // 0.44 of the size is a little under the ball's radius across (0.5), so a blossom, 0.4
            // in radius, is partly sunk and partly out.
            p.Child(Shape("Flower" + std::to_string(k + 1), kSphere, blossom,
                          at + dir * (crownSize[k % 7] * 0.44f), {0.8f, 0.8f, 0.8f}));
        }
        Save(kit.out(), p);
    }
}

// ---- Shelves (on the back wall between the window and the ear chart) -----------------------

// The shelf's own back sits on the wall (3.6 mm behind the slot).
constexpr float kBack = -0.33f;
// Books are 1.3 deep and so reach from -0.15 to 1.15, behind the front edge of the shallowest
// board at 1.37.
constexpr float kFrontZ = 0.5f;  // where books and jars stand

// A board of `depth` whose back touches the wall.
float OnWall(float depth) {
    // A depth of 1.7 gives 0.52, and half the depth back from there is -0.33 again, so boards of
    // different depth share one back plane. The shelf slot is at z -15.6, which puts that plane at
    // -15.93, just before the wallpaper at -15.97.
    return kBack + depth * 0.5f;
}

void BuildShelves(Kit& kit) {
    const std::string white = kit.Paint("White", {0.96f, 0.96f, 0.95f, 1}, 0.35f);
    const std::string steel = kit.Paint("Steel", {0.78f, 0.80f, 0.82f, 1}, 0.8f);
    const std::string glass = kit.Paint("JarGlass", {0.75f, 0.90f, 0.92f, 1}, 0.9f);
    const std::string amber = kit.Paint("JarAmber", {0.86f, 0.58f, 0.26f, 1}, 0.7f);
    const std::string cork = kit.Paint("Cork", {0.80f, 0.64f, 0.44f, 1}, 0.1f);
    {
        Node s = Group("shelf_001");
        // The centre is half a thickness below 0, so the board's top is y 0, where books and jar
        // stand.
        s.Child(Shape("Board", kBox, white, {0, -0.15f, OnWall(1.7f)}, {5.2f, 0.3f, 1.7f}));
        s.Child(Books(kit, "Books", -2.3f, 0.2f, 0, kFrontZ, 1, 2.4f));
        s.Child(Jar("Jar", {1.3f, 0, kFrontZ}, 1.0f, 1.4f, glass, cork));
        Save(kit.out(), s);
    }
    {
        Node s = Group("shelf_002");
        // y is the top of each board, and the same -2.0 and 1.4 are repeated below for what stands
        // on them; both places have to change together.
        for (int b = 0; b < 2; ++b) {
            const float y = b == 0 ? -2.0f : 1.4f;
            const std::string n = b == 0 ? "Lower" : "Upper";
            s.Child(Shape("Board" + n, kBox, white, {0, y - 0.15f, OnWall(1.7f)}, {5.4f, 0.3f, 1.7f}));
            s.Child(
                Shape("BracketLeft" + n, kBox, steel, {-2.0f, y - 0.7f, kBack + 0.6f}, {0.2f, 0.9f, 1.2f}));
            s.Child(
                Shape("BracketRight" + n, kBox, steel, {2.0f, y - 0.7f, kBack + 0.6f}, {0.2f, 0.9f, 1.2f}));
        }
        s.Child(Books(kit, "Books", -2.5f, 2.5f, -2.0f, kFrontZ, 2, 2.6f));
        s.Child(Jar("JarBlue", {-1.6f, 1.4f, kFrontZ}, 1.0f, 1.5f,
                    kit.Paint("JarBlue", {0.45f, 0.66f, 0.90f, 1}, 0.8f), white));
        s.Child(Jar("JarAmber", {-0.3f, 1.4f, kFrontZ}, 0.9f, 1.1f, amber, white));
        s.Child(LittlePlant(kit, "Plant", {1.5f, 1.4f, kFrontZ}, 1.0f, {0.85f, 0.48f, 0.32f, 1}));
        Save(kit.out(), s);
    }
    {
        // An open oak box shelf with two compartments.
        const auto oakTex = kit.Texture(
            "ShelfOak", TextureArt::WoodGrain(64, {0.90f, 0.74f, 0.54f, 1}, {0.70f, 0.52f, 0.34f, 1}, 81));
        const std::string oak = kit.Paint("ShelfOak", {1, 1, 1, 1}, 0.3f, oakTex);
        Node s = Group("shelf_003");
        s.Child(Shape("BackPanel", kBox, kit.Paint("Mint", {0.62f, 0.86f, 0.80f, 1}, 0.3f),
                      {0, 0, kBack + 0.05f}, {5.4f, 6.6f, 0.1f}));
        s.Child(Shape("Top", kBox, oak, {0, 3.15f, OnWall(1.8f)}, {5.4f, 0.3f, 1.8f}));
        s.Child(Shape("Middle", kBox, oak, {0, 0, OnWall(1.8f)}, {5.0f, 0.25f, 1.8f}));
        s.Child(Shape("Bottom", kBox, oak, {0, -3.15f, OnWall(1.8f)}, {5.4f, 0.3f, 1.8f}));
        s.Child(Shape("Left", kBox, oak, {-2.55f, 0, OnWall(1.8f)}, {0.3f, 6.6f, 1.8f}));
        s.Child(Shape("Right", kBox, oak, {2.55f, 0, OnWall(1.8f)}, {0.3f, 6.6f, 1.8f}));
        // Stands on the bottom board's top, -3.15 + 0.15 = -3.0. The middle board's underside is
        // at -0.125, so books up to 2.7 fit below it.
        s.Child(Books(kit, "BooksLow", -2.45f, 0.9f, -3.0f, kFrontZ, 3, 2.7f));
        s.Child(Jar("JarLow", {1.6f, -3.0f, kFrontZ}, 1.0f, 1.6f, glass, cork));
        s.Child(Jar("JarA", {-1.5f, 0.125f, kFrontZ}, 0.9f, 1.3f, amber, cork));
        s.Child(Jar("JarB", {-0.4f, 0.125f, kFrontZ}, 0.8f, 1.0f, glass, cork));
        s.Child(LittlePlant(kit, "Plant", {1.3f, 0.125f, kFrontZ}, 1.1f, {0.96f, 0.96f, 0.95f, 1}));
        // Turned to show its round face. The rim, 1.6 across, touches the top of the shelf at 3.3,
        // and the hand lies furthest forward.
        s.Child(Shape("Clock", kCylinder, white, {1.8f, 4.1f, kFrontZ}, {1.5f, 0.3f, 1.5f}, {90, 0, 0}));
        s.Child(
            Shape("ClockRim", kTorus, steel, {1.8f, 4.1f, kFrontZ + 0.1f}, {1.6f, 1.6f, 1.6f}, {90, 0, 0}));
        s.Child(Shape("ClockHand", kBox, kit.Paint("DarkGrey", {0.25f, 0.27f, 0.30f, 1}, 0.5f),
                      {1.8f, 4.3f, kFrontZ + 0.2f}, {0.08f, 0.45f, 0.04f}));
        Save(kit.out(), s);
    }
    {
        // A walnut cabinet shelf with gold trim: three tiers of books, apothecary jars, an ear
        // model and a trophy.
        const auto walnutTex = kit.Texture(
            "ShelfWalnut", TextureArt::WoodGrain(64, {0.58f, 0.38f, 0.24f, 1}, {0.34f, 0.20f, 0.12f, 1}, 82));
        const std::string walnut = kit.Paint("ShelfWalnut", {1, 1, 1, 1}, 0.5f, walnutTex);
        const std::string gold = kit.Paint("GoldTrim", {0.88f, 0.72f, 0.40f, 1}, 0.85f);
        Node s = Group("shelf_004");
        s.Child(Shape("BackPanel", kBox, kit.Paint("VelvetRed", {0.62f, 0.20f, 0.24f, 1}, 0.2f),
                      {0, 0, kBack + 0.05f}, {5.4f, 8.6f, 0.1f}));
        // Centres of the boards; with 0.3 thickness things stand 0.15 higher, at -4.15, -1.25 and
        // 1.65. Above each of the two lower boards 2.6 is free, which limits maxHeight in the
        // Books calls below.
        const float tiers[] = {-4.3f, -1.4f, 1.5f, 4.3f};
        for (int t = 0; t < 4; ++t) {
            // The outer boards run the full 5.4; the inner ones are 4.8 wide and end at 2.4,
            // inside the side boards, which reach from 2.3 to 2.7.
            const bool edge = t == 0 || t == 3;
            s.Child(Shape("Board" + std::to_string(t + 1), kBox, walnut, {0, tiers[t], OnWall(1.9f)},
                          {edge ? 5.4f : 4.8f, 0.3f, 1.9f}));
            // Starts 0.005 before the board's front face at kBack + 1.9, so the two faces do not
            // coincide.
            s.Child(Shape("Trim" + std::to_string(t + 1), kBox, gold, {0, tiers[t], kBack + 1.93f},
                          {edge ? 5.4f : 4.8f, 0.12f, 0.05f}));
        }
        s.Child(Shape("Left", kBox, walnut, {-2.5f, 0, OnWall(1.9f)}, {0.4f, 8.6f, 1.9f}));
        s.Child(Shape("Right", kBox, walnut, {2.5f, 0, OnWall(1.9f)}, {0.4f, 8.6f, 1.9f}));
        s.Child(Shape("Crown", kBox, walnut, {0, 4.7f, OnWall(2.1f)}, {5.5f, 0.5f, 2.1f}));
        s.Child(Shape("Finial", kSphere, gold, {0, 5.25f, kFrontZ}, {0.6f, 0.6f, 0.6f}));
        s.Child(Books(kit, "BooksLow", -2.25f, 2.25f, -4.15f, kFrontZ, 4, 2.6f));
        s.Child(Books(kit, "BooksMid", -2.25f, 0.1f, -1.25f, kFrontZ, 5, 2.5f));
        const std::string jarColors[] = {kit.Paint("JarRose", {0.92f, 0.50f, 0.60f, 1}, 0.8f),
                                         kit.Paint("JarMint", {0.45f, 0.85f, 0.70f, 1}, 0.8f), amber};
        for (int j = 0; j < 3; ++j) {
            s.Child(Jar("Jar" + std::to_string(j + 1),
                        {0.65f + 0.7f * static_cast<float>(j), -1.25f, kFrontZ}, 0.65f,
                        1.0f + 0.3f * static_cast<float>(j % 2), jarColors[j], gold));
        }
        // The top tier: an ear model on a stand and a small trophy.
        Node ear = Group("EarModel", {-1.2f, 1.65f, kFrontZ});
        ear.Child(Shape("Stand", kCylinder, gold, {0, 0.1f, 0}, {1.2f, 0.2f, 1.0f}));
        ear.Child(Shape("Post", kCylinder, gold, {0, 0.6f, 0}, {0.15f, 0.8f, 0.15f}));
        ear.Child(Shape("Lobe", kTorus, kit.Paint("Skin", {0.96f, 0.72f, 0.62f, 1}, 0.3f), {0, 1.7f, 0.1f},
                        {1.6f, 1.0f, 2.2f}, {90, 0, 0}));
        ear.Child(Shape("Canal", kSphere, kit.Paint("SkinDeep", {0.82f, 0.45f, 0.42f, 1}, 0.3f),
                        {0.1f, 1.6f, 0.15f}, {0.45f, 0.45f, 0.2f}));
        s.Child(ear);
        Node cup = Group("Trophy", {1.3f, 1.65f, kFrontZ});
        cup.Child(Shape("Base", kBox, walnut, {0, 0.2f, 0}, {0.9f, 0.4f, 0.9f}));
        cup.Child(Shape("Stem", kCylinder, gold, {0, 0.75f, 0}, {0.2f, 0.7f, 0.2f}));
        cup.Child(Shape("Cup", kCone, gold, {0, 1.6f, 0}, {1.2f, 1.0f, 1.2f}, {180, 0, 0}));
        cup.Child(Shape("HandleLeft", kTorus, gold, {-0.6f, 1.6f, 0}, {0.6f, 0.6f, 0.6f}, {90, 0, 0}));
        cup.Child(Shape("HandleRight", kTorus, gold, {0.6f, 1.6f, 0}, {0.6f, 0.6f, 0.6f}, {90, 0, 0}));
        s.Child(cup);
        Save(kit.out(), s);
    }
}

}  // namespace

// One Kit serves all six builders, so a material shared between them, such as Brass on floor, desk
// and planter, is written by the first that asks for it. Results of the writes are not returned;
// the caller finds failures in out.failed().
void BuildDecorations(ContentOut& out) {
    Kit kit(out);
    BuildFloors(kit);
    BuildWalls(kit);
    BuildDesks(kit);
    BuildChairs(kit);
    BuildPlants(kit);
    BuildShelves(kit);
}

}  // namespace content
