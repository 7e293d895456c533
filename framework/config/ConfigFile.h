#pragma once
#include "framework/config/ConfigTable.h"

#include <map>
#include <string>

namespace ruvo {

/// One configuration file: table key → table (a row keyed by its first cell). The file owns its
/// tables; pointers to them stay valid until the table is deleted or replaced, or the file destroyed.
/// Integer keys and fields stand for their decimal text, so table 7 is the table keyed '7'. Every
/// typed getter gives the default when the table or the field is missing, and only then.
class ConfigFile
{
public:
    ConfigFile() = default;
    ~ConfigFile();
    ConfigFile(const ConfigFile&) = delete;
    ConfigFile& operator=(const ConfigFile&) = delete;

    ConfigTable* getTable(const std::string& key) const;
    ConfigTable* getTable(const int& key) const;
    bool isHaveTable(const std::string& key) const;

    int getInt(const std::string& key, const std::string& field, int defaultValue) const;
    int getInt(const int& key, const std::string& field, int defaultValue) const;
    int getInt(const int& key, const int& field, int defaultValue) const;
    float getFloat(const std::string& key, const std::string& field, float defaultValue) const;
    float getFloat(const int& key, const std::string& field, float defaultValue) const;
    float getFloat(const int& key, const int& field, float defaultValue) const;
    std::string getString(const std::string& key, const std::string& field, std::string defaultValue) const;
    std::string getString(const int& key, const std::string& field, std::string defaultValue) const;
    std::string getString(const int& key, const int& field, std::string defaultValue) const;

    /// The setters make the table when the key is new.
    void setInt(const std::string& key, const std::string& field, const int& value);
    void setInt(const int& key, const std::string& field, const int& value);
    void setInt(const int& key, const int& field, const int& value);
    void setFloat(const std::string& key, const std::string& field, const float& value);
    void setFloat(const int& key, const std::string& field, const float& value);
    void setFloat(const int& key, const int& field, const float& value);
    void setString(const std::string& key, const std::string& field, const std::string& value);
    void setString(const int& key, const std::string& field, const std::string& value);
    void setString(const int& key, const int& field, const std::string& value);

    void deleteField(const std::string& key, const std::string& field);
    void deleteTable(const std::string& key);
    /// Deletes the table held under the key, if any, and keeps the given one (the file owns it);
    /// a null table leaves the key absent.
    void setTable(const std::string& key, ConfigTable* table);
    void setTable(const int& key, ConfigTable* table);

    /// Every table, in byte-wise order of the keys: '1', '10', '11', '2', …
    const std::map<std::string, ConfigTable*>& getAllTables() const { return m_mapTables; }
    int size() const { return static_cast<int>(m_mapTables.size()); }
    /// A new file with a copy of every table; the caller owns it.
    ConfigFile* copy() const;

private:
    ConfigTable& tableForWriting(const std::string& key);

    std::map<std::string, ConfigTable*> m_mapTables;
};

} // namespace ruvo
