#pragma once
// The content builder's PNG files, smaller than the engine's quick screenshot encoder makes
// them: rows are filtered with the best of the five PNG filters each, opaque pictures drop
// their alpha channel (RGB), and the data is deflated by zlib at its best compression. The
// pixels decode exactly as given.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Color32.h"

namespace content {

// `pixels` bottom row first, as the engine's textures hold them; empty when their number does
// not match the size.
std::vector<std::uint8_t> EncodeCompactPng(int width, int height, std::span<const oto::Color32> pixels);

}  // namespace content
