#pragma once
#include <string>

namespace ruvo {

/// Reads a whole text file from the assets (search paths apply), bytes as stored.
class TxtReader
{
public:
    /// The text becomes the file's content; a missing file gives an empty text. Always true.
    bool read(std::string file);
    std::string getContextString() const { return m_strContext; }

private:
    std::string m_strContext;
};

} // namespace ruvo
