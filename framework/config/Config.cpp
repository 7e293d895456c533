/*
 * Loads table files through one of three parsers and keeps each result in memory under its path. A
 * request first looks in the cache; on a miss the kind picks a parser, whose grid of cells is
 * turned into tables by one shared builder. The lookups and edits by path go through the same
 * cache, so an edit is seen by everyone holding that file. A file that is not tab-separated must
 * first be requested with its own kind, because a lookup by path would open and cache it as
 * tab-separated.
 */
#include "framework/config/Config.h"

#include "framework/config/CsvParser.h"
#include "framework/config/ExcelParser.h"
#include "framework/config/TxtParser.h"
#include "framework/log/Log.h"

namespace ruvo {

namespace {

// Row 0 names the fields; every later row is a table keyed by its first cell, which is also an
// ordinary field. Later rows and later columns of the same name overwrite earlier ones. With
// `logName` set, every cell is logged under that name before it is stored.
ConfigFile* buildFile(const std::vector<TableGrid::Row>& rows, const char* logName)
{
    auto* file = new ConfigFile();
    // A header alone, or no rows at all, gives an empty file rather than null, so callers can look
    // things up in it and get their defaults.
    if (rows.size() < 2) {
        return file;
    }
    const TableGrid::Row& fields = rows[0];
    for (std::size_t r = 1; r < rows.size(); ++r) {
        // Each row must have at least one cell, since the first is read without a check. With the
        // header id, life, the row 7, 30 becomes table '7' holding id = '7' and life = '30'.
        const std::string& key = rows[r][0];
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // Cells beyond the header share the empty field name, so the last of them wins. The
            // conditional yields a temporary string, which the const reference keeps alive for
            // this pass. A row shorter than the header simply lacks the remaining fields.
            const std::string& field = c < fields.size() ? fields[c] : std::string();
            if (logName != nullptr) {
                Log* log = Log::getIntance();
                // The row is logged counting the header as 0, but the column counting from 1: the
                // first data cell appears as row 1, column 1.
                log->doLog(BaseLog::Debug, "[%s]row ====%d,cow ===%d", logName, static_cast<int>(r),
                           static_cast<int>(c + 1));
                log->doLog(BaseLog::Debug, "[%s]strTable====%s", logName, key.c_str());
                log->doLog(BaseLog::Debug, "[%s]strField====%s", logName, field.c_str());
                log->doLog(BaseLog::Debug, "[%s]strValue====%s", logName, rows[r][c].c_str());
            }
            file->setString(key, field, rows[r][c]);
        }
    }
    return file;
}

} // namespace

Config::~Config()
{
    // The cache owns its files, so pointers handed out by getConfigFile dangle after this.
    for (auto& entry : m_mapConfigFiles) {
        delete entry.second;
    }
}

void Config::savaConfigFile(std::string /*path*/) {}

ConfigFile* Config::getConfigFile(const std::string& path, CONFIG_TYPE type, std::string separator)
{
    // The path alone is the cache key; on a hit the kind and the separator have no effect.
    const auto cached = m_mapConfigFiles.find(path);
    if (cached != m_mapConfigFiles.end()) {
        return cached->second;
    }
    ConfigFile* file = openConfigFile(path, type, std::move(separator));
    if (file != nullptr) {
        m_mapConfigFiles[path] = file;
    }
    return file;
}

ConfigFile* Config::openConfigFile(const std::string& path, const CONFIG_TYPE& type, std::string separator)
{
    switch (type) {
    case CONFIG_TYPE_EXCEL:
        return openConfigFileWithExcel(path);
    case CONFIG_TYPE_CSV:
        return openConfigFileWithCSV(path);
    case CONFIG_TYPE_OTHER:
        return openConfigFileWithOther(path, std::move(separator));
    }
    // Reached only by a value outside the three kinds, which the enum's int base allows a cast to
    // produce.
    return nullptr;
}

ConfigFile* Config::openConfigFileWithExcel(const std::string& path)
{
    ExcelParser parser;
    parser.parser(path);
    return buildFile(parser.getContextMap(), "openConfigFileWithExcel");
}

ConfigFile* Config::openConfigFileWithCSV(const std::string& path)
{
    CsvParser parser;
    parser.parser(path);
    return buildFile(parser.getContextMap(), "openConfigFileWithCSV");
}

ConfigFile* Config::openConfigFileWithOther(const std::string& path, std::string separator)
{
    TxtParser parser;
    parser.parser(path, std::move(separator));
    return buildFile(parser.getContextMap(), nullptr);
}

// [SECTION] Lookups by path

ConfigFile& Config::cachedOrTabFile(const std::string& path)
{
    // The reference needs a non-null file. That holds because the tab-separated branch ends in
    // buildFile, which always returns an object; an override of the open methods must keep to
    // this. The empty separator is not used by that branch.
    return *getConfigFile(path, CONFIG_TYPE_EXCEL, "");
}

int Config::getInt(const std::string& path, const std::string& key, const std::string& field, int defaultValue)
{
    return cachedOrTabFile(path).getInt(key, field, defaultValue);
}

float Config::getFloat(const std::string& path, const std::string& key, const std::string& field,
                       float defaultValue)
{
    return cachedOrTabFile(path).getFloat(key, field, defaultValue);
}

std::string Config::getString(const std::string& path, const std::string& key, const std::string& field,
                              std::string defaultValue)
{
    return cachedOrTabFile(path).getString(key, field, std::move(defaultValue));
}

void Config::setInt(const std::string& path, const std::string& key, const std::string& field, const int& value)
{
    // A path not yet cached is read first, so the edit is laid over the file's own contents. It
    // lives only in the cached copy.
    cachedOrTabFile(path).setInt(key, field, value);
}

void Config::setFloat(const std::string& path, const std::string& key, const std::string& field,
                      const float& value)
{
    cachedOrTabFile(path).setFloat(key, field, value);
}

void Config::setString(const std::string& path, const std::string& key, const std::string& field,
                       const std::string& value)
{
    cachedOrTabFile(path).setString(key, field, value);
}

void Config::deleteField(const std::string& path, const std::string& key, const std::string& field)
{
    cachedOrTabFile(path).deleteField(key, field);
}

} // namespace ruvo
