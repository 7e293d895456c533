#pragma once
// Where the game's files are: the read-only assets (found through search paths) and the writable
// folder for stored settings and logs.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// The process-wide file services. Every operation may be called from any thread.
///
/// Assets: a relative name is looked up in each search path in order; the first search path is the
/// assets root itself, and `addSearchPath` appends more (a relative search path lies below the root).
/// The root comes from VELMORA_ASSETS, else the "assets" folder beside the running program.
///
/// Writable folder: VELMORA_DATA_DIR, else $XDG_DATA_HOME/velmora, else ~/.local/share/velmora. It is
/// made when first asked for. Paths to folders are returned with a trailing '/'.
///
/// Usage:
///     auto& files = engine::AssetFiles::instance();
///     files.addSearchPath("game");
///     std::string text = files.getStringFromFile("Text/Music.dat");   // empty when missing
class AssetFiles
{
public:
    static AssetFiles& instance();

    /// Appends a search path after those already present; a path already present is not added twice.
    void addSearchPath(const std::string& path);
    /// The search paths as full folder paths, in lookup order (the assets root first).
    std::vector<std::string> getSearchPaths() const;
    /// Counts the changes of the assets root and the search paths: a name may resolve elsewhere
    /// after a change, so what was remembered of names under an older count is stale.
    std::uint64_t getSearchPathsVersion() const { return m_searchPathsVersion.load(std::memory_order_acquire); }

    /// A relative root is taken from the working folder now, so the paths that look-ups give are
    /// full paths (which read as they stand from anywhere).
    void setAssetsRoot(const std::string& path);
    std::string getAssetsRoot() const;

    /// The full path of the first search path that holds a regular file of this name; an absolute
    /// name is returned when it names a regular file. Empty when nothing matches, and for a relative
    /// name with a ".." part (refused with a log line: it would leave the folder it is looked up in).
    std::string fullPathForFilename(const std::string& filename) const;
    /// Whether a name read from a data file (a layout, a sprite sheet, a table) may name an asset:
    /// not empty, relative, and without a ".." part, so it resolves inside the search paths only.
    static bool isAssetName(const std::string& name);
    bool isFileExist(const std::string& filename) const;

    /// The whole content of the file (resolved as `fullPathForFilename` does), bytes as stored.
    /// A missing file gives an empty result; a file that exists but cannot be read is logged once.
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;

    /// The writable folder, made if it does not exist yet.
    std::string getWritablePath() const;
    /// Points the writable folder elsewhere; an empty path returns to the environment's choice.
    void setWritablePath(const std::string& path);

    /// The whole content of a file by its full path. False, with the reason, when it cannot be read.
    static bool readFile(const std::string& fullPath, std::string& content, std::string& reason);

    /// The writable folder that the environment chooses (VELMORA_DATA_DIR, XDG_DATA_HOME, HOME).
    static std::string defaultWritablePath();
    /// The assets root that the environment chooses (VELMORA_ASSETS, else beside the program), as
    /// a full path.
    static std::string defaultAssetsRoot();

private:
    AssetFiles();

    mutable std::mutex m_mutex;
    std::atomic<std::uint64_t> m_searchPathsVersion{1};
    std::string m_assetsRoot;
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
};

} // namespace engine
