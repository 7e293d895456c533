#pragma once
#include <map>
#include <string>

namespace ruvo {

/// One row of a configuration file: field name → text. Values are stored as text and converted on
/// every lookup; a field that holds no number reads as 0, and only a missing field gives the default.
/// An integer field name stands for its decimal text.
class ConfigTable
{
public:
    int getInt(const std::string& field, int defaultValue) const;
    int getInt(const int& field, int defaultValue) const;
    float getFloat(const std::string& field, float defaultValue) const;
    float getFloat(const int& field, float defaultValue) const;
    std::string getString(const std::string& field, std::string defaultValue) const;
    std::string getString(const int& field, std::string defaultValue) const;

    /// Stores "%d".
    void setInt(const std::string& field, const int& value);
    /// Stores "%f", six decimals: 2.5 becomes '2.500000'.
    void setFloat(const std::string& field, const float& value);
    /// Stores the text, overwriting an existing field.
    void setString(const std::string& field, const std::string& value);

    bool isHaveField(const std::string& field) const;
    void deleteField(const std::string& field);
    /// The fields in byte-wise order of their names.
    const std::map<std::string, std::string>& iteratorField() const { return m_mapFields; }
    int size() const { return static_cast<int>(m_mapFields.size()); }
    /// A new table with the same fields; the caller owns it.
    ConfigTable* copy() const;

private:
    const std::string* find(const std::string& field) const;

    std::map<std::string, std::string> m_mapFields;
};

} // namespace ruvo
