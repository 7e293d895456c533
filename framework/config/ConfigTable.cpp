/*
 * Keeps the fields of one row as text in a map and converts them on each typed read. The getters
 * share one lookup that tells a missing field from one holding an empty text. The setters turn
 * numbers into text first, so a value written as a number can be read back as a string.
 */
#include "framework/config/ConfigTable.h"

#include "framework/tools/StringTools.h"

#include <new>

namespace ruvo {

const std::string* ConfigTable::find(const std::string& field) const
{
    const auto found = m_mapFields.find(field);
    // The pointer leads into the map and stays valid until that field is erased; adding other
    // fields does not move it.
    return found == m_mapFields.end() ? nullptr : &found->second;
}

int ConfigTable::getInt(const std::string& field, int defaultValue) const
{
    const std::string* text = find(field);
    // The test is for presence, not content: a field holding 'abc' reads as 0 even when the
    // default is 5.
    return text == nullptr ? defaultValue : StringTools::toInt(*text);
}

int ConfigTable::getInt(const int& field, int defaultValue) const
{
    return getInt(StringTools::toString(field), defaultValue);
}

float ConfigTable::getFloat(const std::string& field, float defaultValue) const
{
    const std::string* text = find(field);
    return text == nullptr ? defaultValue : StringTools::toFloat(*text);
}

float ConfigTable::getFloat(const int& field, float defaultValue) const
{
    return getFloat(StringTools::toString(field), defaultValue);
}

std::string ConfigTable::getString(const std::string& field, std::string defaultValue) const
{
    const std::string* text = find(field);
    // A field that is present but empty gives the empty text, not the default.
    return text == nullptr ? defaultValue : *text;
}

std::string ConfigTable::getString(const int& field, std::string defaultValue) const
{
    return getString(StringTools::toString(field), std::move(defaultValue));
}

void ConfigTable::setInt(const std::string& field, const int& value)
{
    m_mapFields[field] = StringTools::toString(value);
}

void ConfigTable::setFloat(const std::string& field, const float& value)
{
    // Six decimals bound the precision: 0.0000001 is stored as '0.000000' and reads back as 0.
    m_mapFields[field] = StringTools::toString(value);
}

void ConfigTable::setString(const std::string& field, const std::string& value)
{
    m_mapFields[field] = value;
}

bool ConfigTable::isHaveField(const std::string& field) const
{
    return find(field) != nullptr;
}

void ConfigTable::deleteField(const std::string& field)
{
    // Erasing a name the map lacks does nothing, so callers need not check first.
    m_mapFields.erase(field);
}

ConfigTable* ConfigTable::copy() const
{
    auto* table = new (std::nothrow) ConfigTable();
    // Null is returned when the table object cannot be allocated; otherwise the copy has its own
    // strings.
    if (table != nullptr) {
        table->m_mapFields = m_mapFields;
    }
    return table;
}

} // namespace ruvo
