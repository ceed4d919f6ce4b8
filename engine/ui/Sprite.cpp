/*
 * Builds sprites from resource paths, keeps the loaded ones in one process-wide cache and turns
 * their pixel rectangles into texture coordinates. Load looks in the cache, then LoadUncached
 * prefers a JSON description and falls back to a plain image. Both routes take the texture's size
 * from ReadImageSize and end in Create, which fills in defaults. The cache is the only shared
 * state, and g_Mutex must be held wherever it is touched.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"

namespace oto {
namespace {

std::mutex g_Mutex;
// The transparent std::less<> lets find take a string_view without building a string first. A
// clear drops only the cache's own references, so sprites still held elsewhere live on.
std::map<std::string, std::shared_ptr<Sprite>, std::less<>> g_Cache;

// A file that cannot be opened gives an empty string, which both the JSON parser and ReadImageSize
// then reject, so callers need no separate check.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What a ".sprite.json" may say.
struct SpriteDescription {
    std::string texture;
    // x, y, width, height. Left at zero it means that no rectangle was given.
    Vector4 rect{0, 0, 0, 0};
    Vector4 border{0, 0, 0, 0};
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    void Fields(FieldReader& r) {
        r("texture", texture)("rect", rect)("border", border)("pivot", pivot)("pixelsPerUnit", pixelsPerUnit);
    }
};

// Leaves size untouched on failure and logs nothing; the caller decides whether a missing texture
// is an error.
bool TextureSize(const std::string& texturePath, Vector2& size) {
    auto file = Resources::Find(texturePath, {".png", ".jpg", ".jpeg"});
    if (!file) return false;
    int w = 0, h = 0;
    if (!Sprite::ReadImageSize(ReadFile(*file), w, h)) return false;
    size = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

std::shared_ptr<Sprite> LoadUncached(std::string_view path) {
    const std::string p(path);
    if (auto desc = Resources::Find(p, {".sprite.json"})) {
        const std::string text = ReadFile(*desc);
        // With exceptions turned off, bad JSON comes back as a discarded value, which the next
        // check turns into a logged null.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            Debug::LogError("Sprite " + p + ": the description is not a JSON object");
            return nullptr;
        }
        SpriteDescription d;
        FieldReader reader(j, nullptr, "Sprite " + p);
        d.Fields(reader);
        // Runs after Fields, because a key counts as unused only once the known ones have been
        // asked for. A misspelt key is a warning and the sprite still loads.
        for (const auto& key : reader.UnusedKeys({}))
            Debug::LogWarning(reader.context() + " has no field " + key);
        if (d.texture.empty()) {
            Debug::LogError("Sprite " + p + ": no texture");
            return nullptr;
        }
        Vector2 size{0, 0};
        if (!TextureSize(d.texture, size)) {
            Debug::LogError("Sprite " + p + ": no readable texture " + d.texture);
            return nullptr;
        }
        Rect rect{d.rect.x, d.rect.y, d.rect.z, d.rect.w};
        // A rectangle without area stands for the whole texture: with no rect and a 256 by 128
        // image it becomes 0, 0, 256, 128.
        if (rect.width <= 0 || rect.height <= 0) rect = {0, 0, size.x, size.y};
        auto s = Sprite::Create(d.texture, size, rect, d.pivot, d.pixelsPerUnit, d.border);
        s->path = p;
        return s;
    }
    Vector2 size{0, 0};
    // Without a description, a missing or unreadable image gives null and no log, whereas the
    // description branch logs each failure.
    if (!TextureSize(p, size)) return nullptr;
    auto s = Sprite::Create(p, size, {0, 0, size.x, size.y});
    s->path = p;
    return s;
}

// Each byte goes through unsigned char first, since a signed char of 0x80 or more would spread its
// sign over the higher bits. Bytes 00 00 01 00 give 256. The caller must have checked that four
// bytes are there.
std::uint32_t BigEndian32(const std::string& b, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

int BigEndian16(const std::string& b, std::size_t at) {
    return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
}

}  // namespace

// A rectangle at 64, 0 of 32 by 32 in a 128 by 128 texture gives 0.5, 0, 0.75, 0.25. An unknown
// texture size gives the full range and avoids dividing by zero.
Vector4 Sprite::outerUV() const {
    if (textureSize.x <= 0 || textureSize.y <= 0) return {0, 0, 1, 1};
    return {rect.x / textureSize.x, rect.y / textureSize.y, (rect.x + rect.width) / textureSize.x,
            (rect.y + rect.height) / textureSize.y};
}

// Left and bottom borders move the low corner in, right and top move the high corner back. The
// outerUV example with a border of 8 on every side gives 0.5625, 0.0625, 0.6875, 0.1875.
Vector4 Sprite::innerUV() const {
    if (textureSize.x <= 0 || textureSize.y <= 0) return {0, 0, 1, 1};
    return {(rect.x + border.x) / textureSize.x, (rect.y + border.y) / textureSize.y,
            (rect.x + rect.width - border.z) / textureSize.x,
            (rect.y + rect.height - border.w) / textureSize.y};
}

std::shared_ptr<Sprite> Sprite::Create(std::string texturePath, Vector2 textureSize, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    auto s = std::make_shared<Sprite>();
    const auto slash = texturePath.find_last_of('/');
    // Taken before texturePath is moved from on the next line. "UI/atlas" gives "atlas"; Load
    // later replaces it with the last part of the sprite's own path.
    s->name = slash == std::string::npos ? texturePath : texturePath.substr(slash + 1);
    s->texturePath = std::move(texturePath);
    s->textureSize = textureSize;
    s->rect = (rect.width > 0 && rect.height > 0) ? rect : Rect{0, 0, textureSize.x, textureSize.y};
    s->pivot = pivot;
    // Zero or a negative value falls back to 100, so the stored value is always positive here.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->border = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
    if (path.empty()) return nullptr;
    {
        std::lock_guard lock(g_Mutex);
        // The static initialiser registers the clearer once. The clearer locks g_Mutex itself, and
        // std::mutex is not recursive, so it must not be run by code that holds the lock.
        static const bool registered = [] {
            Resources::AddCacheClearer([] {
                std::lock_guard inner(g_Mutex);
                g_Cache.clear();
            });
            return true;
        }();
        (void)registered;
        if (auto it = g_Cache.find(path); it != g_Cache.end()) return it->second;
    }
    // The files are read outside the lock, so a slow load does not hold up lookups of other paths.
    // Only successes are stored; a path that failed is tried again on the next call.
    auto sprite = LoadUncached(path);
    if (sprite) {
        const auto slash = path.find_last_of('/');
        sprite->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
        std::lock_guard lock(g_Mutex);
        g_Cache.emplace(std::string(path), sprite);
    }
    return sprite;
}

bool Sprite::ReadImageSize(const std::string& b, int& width, int& height) {
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // The 24 bytes cover the signature (8), the first chunk's length and type (4 each), and the
    // width and height at 16 and 20.
    if (b.size() >= 24 && std::equal(kPng, kPng + 8, b.begin(), [](unsigned char k, char c) {
            return k == static_cast<unsigned char>(c);
        })) {
        if (b.compare(12, 4, "IHDR") != 0) return false;
        const std::uint32_t w = BigEndian32(b, 16), h = BigEndian32(b, 20);
        // The upper limit also keeps the casts to int below in range.
        if (w == 0 || h == 0 || w > 65535 || h > 65535) return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF &&
        static_cast<unsigned char>(b[1]) == 0xD8) {
        // Walk the JPEG markers to the first start-of-frame.
        std::size_t at = 2;
        while (at + 4 <= b.size()) {
            if (static_cast<unsigned char>(b[at]) != 0xFF) return false;
            const unsigned char marker = static_cast<unsigned char>(b[at + 1]);
            // Repeated 0xFF bytes before a marker are padding, so move one byte and look again.
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            // These markers stand alone with no length after them; reading one would take the next
            // marker for a size.
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                at += 2;
                continue;
            }
            const int length = BigEndian16(b, at + 2);
            // The length counts its own two bytes, so less than 2 is malformed. A segment at 2
            // with length 16 leads to the next marker at 20.
            if (length < 2) return false;
            // C4, C8 and CC lie in the same range but do not start a frame.
            const bool sof =
                marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (sof) {
                // The frame header holds marker (2), length (2), precision (1), height (2) and
                // width (2), hence nine bytes, with height before width.
                if (at + 9 > b.size()) return false;
                height = BigEndian16(b, at + 5);
                width = BigEndian16(b, at + 7);
                return width > 0 && height > 0;
            }
            at += 2 + static_cast<std::size_t>(length);
        }
    }
    return false;
}

}  // namespace oto
