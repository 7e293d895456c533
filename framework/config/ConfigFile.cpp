/*
 * Holds the tables of one configuration file and passes typed reads and writes on to them.
 * Overloads with integer arguments turn these into text and call the string version, so the string
 * versions hold the real logic. Reads never create a table, while writes create it on demand
 * through one helper. The map owns its tables, so each removal or replacement deletes the old one.
 */
#include "framework/config/ConfigFile.h"

#include "framework/tools/StringTools.h"

#include <new>

namespace ruvo {

namespace {

std::string keyText(const int& key)
{
    // Integers and strings must meet in one key space: 7 finds the table keyed '7', but not one
    // keyed '07'.
    return StringTools::toString(key);
}

} // namespace

ConfigFile::~ConfigFile()
{
    // Each table is deleted once per key, so the same table must not be held under two keys or by
    // two files.
    for (auto& entry : m_mapTables) {
        delete entry.second;
    }
}

ConfigTable* ConfigFile::getTable(const std::string& key) const
{
    const auto found = m_mapTables.find(key);
    // A missing key gives null, which the getters below turn into the caller's default.
    return found == m_mapTables.end() ? nullptr : found->second;
}

ConfigTable* ConfigFile::getTable(const int& key) const
{
    return getTable(keyText(key));
}

bool ConfigFile::isHaveTable(const std::string& key) const
{
    return getTable(key) != nullptr;
}

// [SECTION] Typed getters: the default only when the table or the field is missing

int ConfigFile::getInt(const std::string& key, const std::string& field, int defaultValue) const
{
    // The default can be chosen at two points: here when the table is missing, or in the table
    // when the field is. With table '7' present but without 'life', the second one applies.
    const ConfigTable* table = getTable(key);
    return table == nullptr ? defaultValue : table->getInt(field, defaultValue);
}

int ConfigFile::getInt(const int& key, const std::string& field, int defaultValue) const
{
    return getInt(keyText(key), field, defaultValue);
}

int ConfigFile::getInt(const int& key, const int& field, int defaultValue) const
{
    // Both integers become text, so key 7 and field 2 read field '2' of table '7'.
    return getInt(keyText(key), keyText(field), defaultValue);
}

float ConfigFile::getFloat(const std::string& key, const std::string& field, float defaultValue) const
{
    const ConfigTable* table = getTable(key);
    return table == nullptr ? defaultValue : table->getFloat(field, defaultValue);
}

float ConfigFile::getFloat(const int& key, const std::string& field, float defaultValue) const
{
    return getFloat(keyText(key), field, defaultValue);
}

float ConfigFile::getFloat(const int& key, const int& field, float defaultValue) const
{
    return getFloat(keyText(key), keyText(field), defaultValue);
}

std::string ConfigFile::getString(const std::string& key, const std::string& field, std::string defaultValue) const
{
    const ConfigTable* table = getTable(key);
    // The default is handed on because only the table can tell whether the field exists.
    return table == nullptr ? defaultValue : table->getString(field, std::move(defaultValue));
}

std::string ConfigFile::getString(const int& key, const std::string& field, std::string defaultValue) const
{
    return getString(keyText(key), field, std::move(defaultValue));
}

std::string ConfigFile::getString(const int& key, const int& field, std::string defaultValue) const
{
    return getString(keyText(key), keyText(field), std::move(defaultValue));
}

// [SECTION] Setters: a new key makes its table

ConfigTable& ConfigFile::tableForWriting(const std::string& key)
{
    // operator[] inserts a null pointer for a new key. Holding a reference to that slot lets the
    // new table be stored without a second lookup.
    ConfigTable*& table = m_mapTables[key];
    if (table == nullptr) {
        table = new ConfigTable();
    }
    return *table;
}

void ConfigFile::setInt(const std::string& key, const std::string& field, const int& value)
{
    // Writing a field of an unknown key therefore also raises size() by one.
    tableForWriting(key).setInt(field, value);
}

void ConfigFile::setInt(const int& key, const std::string& field, const int& value)
{
    setInt(keyText(key), field, value);
}

void ConfigFile::setInt(const int& key, const int& field, const int& value)
{
    setInt(keyText(key), keyText(field), value);
}

void ConfigFile::setFloat(const std::string& key, const std::string& field, const float& value)
{
    tableForWriting(key).setFloat(field, value);
}

void ConfigFile::setFloat(const int& key, const std::string& field, const float& value)
{
    setFloat(keyText(key), field, value);
}

void ConfigFile::setFloat(const int& key, const int& field, const float& value)
{
    setFloat(keyText(key), keyText(field), value);
}

void ConfigFile::setString(const std::string& key, const std::string& field, const std::string& value)
{
    tableForWriting(key).setString(field, value);
}

void ConfigFile::setString(const int& key, const std::string& field, const std::string& value)
{
    setString(keyText(key), field, value);
}

void ConfigFile::setString(const int& key, const int& field, const std::string& value)
{
    setString(keyText(key), keyText(field), value);
}

// [SECTION] Removing and replacing tables

void ConfigFile::deleteField(const std::string& key, const std::string& field)
{
    // Unlike the setters, this makes no table for an unknown key. A table that loses its last
    // field stays in the file, empty.
    if (ConfigTable* table = getTable(key)) {
        table->deleteField(field);
    }
}

void ConfigFile::deleteTable(const std::string& key)
{
    const auto found = m_mapTables.find(key);
    if (found != m_mapTables.end()) {
        // The table is deleted before its entry goes, because erasing the entry frees only the
        // pointer. Pointers from getTable to this table dangle afterwards.
        delete found->second;
        m_mapTables.erase(found);
    }
}

void ConfigFile::setTable(const std::string& key, ConfigTable* table)
{
    // A key holds a table or is absent: a null one would be counted, copied and read.
    if (table == nullptr) {
        deleteTable(key);
        return;
    }
    // For a new key the slot starts as null, and deleting null does nothing.
    ConfigTable*& held = m_mapTables[key];
    // Setting the table already held must change nothing; without this test it would be deleted
    // and then kept as a dangling pointer.
    if (held != table) {
        delete held;
        held = table;
    }
}

void ConfigFile::setTable(const int& key, ConfigTable* table)
{
    setTable(keyText(key), table);
}

ConfigFile* ConfigFile::copy() const
{
    // Running out of memory for the file object gives null instead of an exception, so callers
    // must check the result.
    auto* file = new (std::nothrow) ConfigFile();
    if (file == nullptr) {
        return nullptr;
    }
    for (const auto& [key, table] : m_mapTables) {
        // Tables are copied, not shared: each file deletes its own, and an edit in one does not
        // show in the other.
        file->m_mapTables[key] = table->copy();
    }
    return file;
}

} // namespace ruvo
