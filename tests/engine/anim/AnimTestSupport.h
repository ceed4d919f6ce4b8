#pragma once
// Shared by the animation tests: a resource folder of their own, written by the test.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"

namespace oto::test {

// Points the resources at a fresh temporary folder while alive.
class TempResources {
  public:
    TempResources() : m_Old(Resources::Root()) {
        m_Root = std::filesystem::temp_directory_path() /
                 ("oto_anim_" + std::to_string(::getpid()) + "_" + std::to_string(s_Count++));
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
        Resources::SetRoot(m_Root);
    }
    ~TempResources() {
        Resources::SetRoot(m_Old);
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    // Writes a file under the folder ("Anim/open.anim.json") and drops the cached assets.
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = m_Root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        Resources::ClearCache();
    }

  private:
    static inline int s_Count = 0;
    std::filesystem::path m_Old;
    std::filesystem::path m_Root;
};

}  // namespace oto::test
