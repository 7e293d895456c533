/*
 * Cuts each line at a caller-chosen separator through TableGrid::read and returns cells as copies.
 */
#include "framework/config/TxtParser.h"

#include "framework/tools/StringTools.h"

namespace ruvo {

void TxtParser::parser(std::string file, std::string separator)
{
    if (separator.empty()) {
        separator = " ";
    }
    // Capturing by reference works because read calls the splitter only before it returns.
    m_grid.read(file, [&separator](const std::string& line) { return StringTools::split(line, separator); });
}

std::string TxtParser::getContext(unsigned int row, unsigned int column) const
{
    const auto& rows = m_grid.rows();
    if (row >= rows.size() || column >= rows[row].size()) {
        return {};
    }
    return rows[row][column];
}

} // namespace ruvo
