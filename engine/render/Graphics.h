#pragma once
// Texture copies.
namespace oto {

class Texture;

class Graphics {
  public:
    // Copies all of src into dst (same size). Between two Texture2D the pixel arrays are
    // copied too; on the GPU the copy happens when a context is current. False (logged) when
    // the sizes differ.
    static bool CopyTexture(Texture& src, Texture& dst);
};

}  // namespace oto
