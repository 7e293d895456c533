/*
 * Resolves asset names to full paths, reads whole files and picks the writable folder. A name goes
 * through fullPathForFilename, which tries the assets root and then each added search path, and
 * the read functions build on that result. The mutex guards the root, the search paths and the
 * writable folder; methods copy what they need under it and touch the disk after letting go.
 * Folder strings end in '/', so a path is made by plain concatenation.
 */
#include "engine/host/AssetFiles.h"

#include "engine/host/Console.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string withTrailingSlash(std::string path)
{
    if (!path.empty() && path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

// An unset variable and an empty one both come back as an empty string, so the callers move on to
// their next choice in either case.
std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

/// The folder as a full path (a relative one is taken from the working folder now), so that the
/// paths a look-up gives are full paths that read the same from anywhere.
std::string fullFolder(const std::string& path)
{
    std::error_code error;
    // An empty path stays empty instead of going to fs::absolute; if the conversion fails, the
    // path is kept as it was given.
    const fs::path full = path.empty() ? fs::path(path) : fs::absolute(path, error);
    return withTrailingSlash(error ? path : full.string());
}

bool isRegularFile(const std::string& path)
{
    // With the error code, a path that cannot be examined counts as no regular file instead of
    // throwing.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

} // namespace

AssetFiles& AssetFiles::instance()
{
    static AssetFiles files;
    return files;
}

AssetFiles::AssetFiles() : m_assetsRoot(defaultAssetsRoot()), m_writablePath(defaultWritablePath()) {}

std::string AssetFiles::defaultWritablePath()
{
    const std::string dataDir = environmentValue("VELMORA_DATA_DIR");
    if (!dataDir.empty()) {
        return withTrailingSlash(dataDir);
    }
    const std::string xdgDataHome = environmentValue("XDG_DATA_HOME");
    if (!xdgDataHome.empty()) {
        return withTrailingSlash(xdgDataHome) + "velmora/";
    }
    const std::string home = environmentValue("HOME");
    // Without a home the working folder is the only place left that is likely to be writable.
    return withTrailingSlash(home.empty() ? std::string(".") : home) + ".local/share/velmora/";
}

std::string AssetFiles::defaultAssetsRoot()
{
    const std::string fromEnvironment = environmentValue("VELMORA_ASSETS");
    if (!fromEnvironment.empty()) {
        return fullFolder(fromEnvironment);
    }
    std::error_code error;
    // On Linux this link names the running executable, so the assets are found beside it whatever
    // the working folder is. Where it cannot be read, "assets" in the working folder is used.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return fullFolder("assets");
    }
    return withTrailingSlash((program.parent_path() / "assets").string());
}

void AssetFiles::addSearchPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The slash is added before comparing, so "game" and "game/" count as the same path. A
    // duplicate returns early and leaves the version alone, so remembered look-ups stay valid.
    const std::string folder = withTrailingSlash(path);
    for (const std::string& present : m_searchPaths) {
        if (present == folder) {
            return;
        }
    }
    m_searchPaths.push_back(folder);
    m_searchPathsVersion.fetch_add(1, std::memory_order_acq_rel);
}

std::vector<std::string> AssetFiles::getSearchPaths() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> folders{m_assetsRoot};
    for (const std::string& path : m_searchPaths) {
        // Relative paths are stored as given and joined to the root here, so a later setAssetsRoot
        // moves them too: root "/a/" and path "game/" give "/a/game/".
        folders.push_back(fs::path(path).is_absolute() ? path : m_assetsRoot + path);
    }
    return folders;
}

void AssetFiles::setAssetsRoot(const std::string& path)
{
    const std::string root = fullFolder(path);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_assetsRoot = root;
    m_searchPathsVersion.fetch_add(1, std::memory_order_acq_rel);
}

std::string AssetFiles::getAssetsRoot() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_assetsRoot;
}

namespace {

bool climbsUp(const std::string& name)
{
    const fs::path path(name);
    // Compares whole path parts: "a/../b" is caught, while "a..b" passes.
    return std::any_of(path.begin(), path.end(), [](const fs::path& part) { return part == ".."; });
}

} // namespace

bool AssetFiles::isAssetName(const std::string& name)
{
    // A NUL byte is refused because C file calls would end the name there and open a different
    // file.
    return !name.empty() && name.find('\0') == std::string::npos && !fs::path(name).is_absolute() && !climbsUp(name);
}

std::string AssetFiles::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty()) {
        return {};
    }
    if (fs::path(filename).is_absolute()) {
        return isRegularFile(filename) ? filename : std::string();
    }
    if (climbsUp(filename)) {
        writeConsoleLine("[AssetFiles] the name " + filename +
                         " is refused: its \"..\" would leave the assets");
        return {};
    }
    // getSearchPaths takes the mutex itself and returns a copy, so this method must not hold the
    // lock when calling it.
    for (const std::string& folder : getSearchPaths()) {
        std::string candidate = folder + filename;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

bool AssetFiles::isFileExist(const std::string& filename) const
{
    return !fullPathForFilename(filename).empty();
}

bool AssetFiles::readFile(const std::string& fullPath, std::string& content, std::string& reason)
{
    content.clear();
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (file == nullptr) {
        reason = std::strerror(errno);
        return false;
    }
    char chunk[64 * 1024];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        content.append(chunk, got);
    }
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart and has
    // to be asked before fclose.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        reason = "reading failed part-way";
        content.clear();
        return false;
    }
    return true;
}

std::string AssetFiles::getStringFromFile(const std::string& filename) const
{
    const std::string path = fullPathForFilename(filename);
    std::string content;
    std::string reason;
    // A missing file stays silent and looks the same as an empty one; a caller that must tell them
    // apart asks isFileExist.
    if (!path.empty() && !readFile(path, content, reason)) {
        writeConsoleLine("[AssetFiles] cannot read " + path + ": " + reason);
    }
    return content;
}

std::vector<unsigned char> AssetFiles::getDataFromFile(const std::string& filename) const
{
    const std::string content = getStringFromFile(filename);
    return std::vector<unsigned char>(content.begin(), content.end());
}

std::string AssetFiles::getWritablePath() const
{
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        folder = m_writablePath;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    // A failure is only logged: the folder is still returned, and the caller's own write will then
    // fail.
    if (error) {
        writeConsoleLine("[AssetFiles] cannot make the writable folder " + folder + ": " + error.message());
    }
    return folder;
}

void AssetFiles::setWritablePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_writablePath = path.empty() ? defaultWritablePath() : withTrailingSlash(path);
}

} // namespace engine
