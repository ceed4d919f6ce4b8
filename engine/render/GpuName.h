#pragma once
// The name of a GPU object and the GL context it belongs to. A name from an older context is
// simply forgotten: that context took its objects with it.
namespace oto::gles {

struct GpuName {
    unsigned id = 0;
    unsigned generation = 0;

    [[nodiscard]] bool Live() const;
    void Set(unsigned name);
    // Returns the name if it is still live (for glDelete*), else 0; either way forgets it.
    unsigned Take();
};

}  // namespace oto::gles
