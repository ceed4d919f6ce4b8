#pragma once
// How a field of asset type is loaded from its resource path. Each asset type specializes
// AssetLoader<T> next to its own loader.
#include <memory>
#include <string_view>

namespace oto {

template <class T>
struct AssetLoader;  // static std::shared_ptr<T> Load(std::string_view path);

template <class T>
concept LoadableAsset = requires(std::string_view p) {
    { AssetLoader<T>::Load(p) } -> std::convertible_to<std::shared_ptr<T>>;
};

}  // namespace oto
