// The menus' sprites, in the interface's look (white glyphs with a soft shade, candy colours):
// the music note, the speaker, the vibrating phone, the red "off" slash, the shield of the
// privacy policy, the page of the terms, the envelope of the contact area, the level tile and
// the text field. Shapes are painted with 4 x 4 samples a pixel so their edges are smooth.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "SettingsScreens.h"
#include "SpritePainting.h"

namespace content::menus {

namespace {

using oto::Color;
using namespace sprites;

// Only the right half-plane part of a ring (the sound waves).
Inside Arc(float cx, float cy, float r0, float r1, float halfAngle) {
    return [=](float x, float y) {
        const float d = std::hypot(x - cx, y - cy);
        const float a = std::atan2(y - cy, x - cx);
        return d >= r0 && d <= r1 && std::abs(a) <= halfAngle;
    };
}

const Color kWhite = Hex("#FFFFFF");

void Music(ContentOut& out) {
    Painter c(128, 128);
    c.Glyph(Any({Circle(38, 94, 16), Circle(90, 84, 16), RoundRect(46, 24, 56, 94, 4),
                 RoundRect(98, 16, 108, 84, 4), Polygon({{46, 24}, {108, 12}, {108, 34}, {46, 46}})}),
            kWhite);
    c.Write(out, kIconMusic);
}

void Sound(ContentOut& out) {
    Painter c(128, 128);
    c.Glyph(Any({RoundRect(14, 46, 42, 82, 5), Polygon({{36, 48}, {70, 20}, {70, 108}, {36, 80}}),
                 Arc(72, 64, 18, 28, 0.8f), Arc(72, 64, 36, 46, 0.85f)}),
            kWhite);
    c.Write(out, kIconSound);
}

void Vibrate(ContentOut& out) {
    Painter c(128, 128);
    const Inside body = RoundRect(40, 14, 88, 114, 10);
    const Inside screen = RoundRect(47, 26, 81, 96, 4);
    c.Glyph([&](float x, float y) { return body(x, y) && !screen(x, y); }, kWhite);
    c.Fill(Circle(64, 105, 4), kWhite);
    c.Glyph(
        Any({Stroke({26, 40}, {18, 52}, 7), Stroke({18, 52}, {26, 64}, 7), Stroke({26, 64}, {18, 76}, 7),
             Stroke({18, 76}, {26, 88}, 7), Stroke({102, 40}, {110, 52}, 7), Stroke({110, 52}, {102, 64}, 7),
             Stroke({102, 64}, {110, 76}, 7), Stroke({110, 76}, {102, 88}, 7)}),
        kWhite);
    c.Write(out, kIconVibrate);
}

void OffSlash(ContentOut& out) {
    Painter c(128, 128);
    c.Fill(Stroke({22, 22}, {106, 106}, 20), kWhite);
    c.Fill(Stroke({22, 22}, {106, 106}, 12), Hex("#F0506E"));
    c.Write(out, kIconSlash);
}

void Shield(ContentOut& out) {
    Painter c(96, 96);
    c.Glyph(Polygon({{48, 8}, {84, 20}, {80, 56}, {48, 90}, {16, 56}, {12, 20}}), kWhite, 3);
    c.Fill(Any({Stroke({32, 48}, {44, 60}, 9), Stroke({44, 60}, {66, 34}, 9)}), Hex("#4C8DF0"));
    c.Write(out, kIconShield);
}

void Doc(ContentOut& out) {
    Painter c(96, 96);
    c.Glyph(Polygon({{20, 8}, {62, 8}, {78, 24}, {78, 88}, {20, 88}}), kWhite, 3);
    c.Fill(Polygon({{62, 8}, {78, 24}, {62, 24}}), Hex("#C8D6F5"));
    for (float y : {38.0f, 52.0f, 66.0f}) c.Fill(RoundRect(30, y, 68, y + 6, 3), Hex("#4C8DF0"));
    c.Write(out, kIconDoc);
}

void Mail(ContentOut& out) {
    Painter c(96, 96);
    c.Glyph(RoundRect(10, 22, 86, 76, 8), kWhite, 3);
    c.Fill(Any({Stroke({16, 28}, {48, 54}, 6), Stroke({48, 54}, {80, 28}, 6)}), Hex("#F2A91F"));
    c.Write(out, kIconMail);
}

void LevelTile(ContentOut& out) {
    Painter c(96, 96);
    c.Fill(RoundRect(4, 10, 92, 94, 20), Hex("#1B2140", 0.2f));
    c.Fill(RoundRect(4, 4, 92, 86, 20), kWhite);
    c.Fill(RoundRect(9, 9, 87, 81, 16), Hex("#5AA7F7"));
    c.Fill(RoundRect(9, 9, 87, 40, 16), Hex("#7CC0FF"));
    c.Write(out, kLevelTile);
    Border(out, kLevelTile, 28, 28, 28, 28);
}

void Field(ContentOut& out) {
    Painter c(64, 64);
    c.Fill(RoundRect(2, 2, 62, 62, 14), Hex("#C9D3EA"));
    c.Fill(RoundRect(5, 5, 59, 59, 11), Hex("#F5F7FD"));
    c.Write(out, kField);
    Border(out, kField, 20, 20, 20, 20);
}

}  // namespace

void BuildSprites(ContentOut& out) {
    Music(out);
    Sound(out);
    Vibrate(out);
    OffSlash(out);
    Shield(out);
    Doc(out);
    Mail(out);
    LevelTile(out);
    Field(out);
}

}  // namespace content::menus
