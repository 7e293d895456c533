#pragma once
#include "framework/config/ConfigFile.h"

#include <map>
#include <string>

namespace ruvo {

/// The cache of configuration files by path. A file is read once, the first time its path is asked
/// for, and stays until the cache is destroyed; later requests for that path share the same file,
/// whatever kind they ask for. A missing file reads as a file without tables and is cached too.
///
/// Usage:
///     ruvo::Config config;
///     ruvo::ConfigFile* balls = config.getConfigFile("Text/Balls.txt", ruvo::Config::CONFIG_TYPE_OTHER, ",");
///     int life = balls->getInt(7, "life", 0);
class Config
{
public:
    /// The kind of a table file.
    enum CONFIG_TYPE : int
    {
        CONFIG_TYPE_EXCEL = 0, ///< tab-separated export
        CONFIG_TYPE_CSV = 1,   ///< comma-separated, with quoting
        CONFIG_TYPE_OTHER = 2, ///< cut by the separator the caller gives (empty means " ")
    };

    Config() = default;
    virtual ~Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    /// Nothing is ever written back; kept for the interface.
    virtual void savaConfigFile(std::string path);

    /// The cached file of the path, else the file opened as the kind says and cached. Null only for
    /// an unknown kind, which caches nothing.
    ConfigFile* getConfigFile(const std::string& path, CONFIG_TYPE type, std::string separator);

    /// A new file read as the kind says (the caller owns it); null for an unknown kind.
    virtual ConfigFile* openConfigFile(const std::string& path, const CONFIG_TYPE& type, std::string separator);
    /// New files built from the tables; never null, also for a missing file. The caller owns them.
    virtual ConfigFile* openConfigFileWithExcel(const std::string& path);
    virtual ConfigFile* openConfigFileWithCSV(const std::string& path);
    virtual ConfigFile* openConfigFileWithOther(const std::string& path, std::string separator);

    /// Lookups and edits on the cached file of the path; a path not yet cached is opened as
    /// tab-separated first.
    int getInt(const std::string& path, const std::string& key, const std::string& field, int defaultValue);
    float getFloat(const std::string& path, const std::string& key, const std::string& field, float defaultValue);
    std::string getString(const std::string& path, const std::string& key, const std::string& field,
                          std::string defaultValue);
    void setInt(const std::string& path, const std::string& key, const std::string& field, const int& value);
    void setFloat(const std::string& path, const std::string& key, const std::string& field, const float& value);
    void setString(const std::string& path, const std::string& key, const std::string& field,
                   const std::string& value);
    void deleteField(const std::string& path, const std::string& key, const std::string& field);

    /// The number of cached files.
    int size() const { return static_cast<int>(m_mapConfigFiles.size()); }

private:
    ConfigFile& cachedOrTabFile(const std::string& path);

    std::map<std::string, ConfigFile*> m_mapConfigFiles;
};

} // namespace ruvo
