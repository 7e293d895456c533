#pragma once
// A fresh folder below the test program's writable folder, removed with the object; for tests that
// lay out assets or settings files of their own.
#include "engine/host/AssetFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace velmora_test {

class TempFolder
{
public:
    TempFolder()
    {
        const char* base = std::getenv("VELMORA_DATA_DIR");
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/folder-XXXXXX";
        if (char* made = mkdtemp(pattern.data())) {
            m_path = std::string(made) + "/";
        }
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The folder, with a trailing '/'.
    const std::string& path() const { return m_path; }

    /// Writes a file below the folder (making its parent folders) and returns its full path.
    std::string write(const std::string& relative, const std::string& content) const
    {
        const std::filesystem::path full = m_path + relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << content;
        return full.string();
    }

private:
    std::string m_path;
};

/// Points the assets root at a folder for the life of the object, then puts the old root back.
class ScopedAssetsRoot
{
public:
    explicit ScopedAssetsRoot(const std::string& root)
        : m_previous(engine::AssetFiles::instance().getAssetsRoot())
    {
        engine::AssetFiles::instance().setAssetsRoot(root);
    }
    ~ScopedAssetsRoot() { engine::AssetFiles::instance().setAssetsRoot(m_previous); }
    ScopedAssetsRoot(const ScopedAssetsRoot&) = delete;
    ScopedAssetsRoot& operator=(const ScopedAssetsRoot&) = delete;

private:
    std::string m_previous;
};

} // namespace velmora_test
