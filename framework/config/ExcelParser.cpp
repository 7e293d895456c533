/*
 * Splits each line at tabs through TableGrid::read and copies the counts for the
 * reference-returning getters.
 */
#include "framework/config/ExcelParser.h"

#include "framework/tools/StringTools.h"

namespace ruvo {

void ExcelParser::parser(const std::string& file)
{
    m_grid.read(file, [](const std::string& line) { return StringTools::split(line, "\t"); });
    m_nRowCount = m_grid.rowCount();
    m_nColumnCount = m_grid.columnCount();
}

const std::string& ExcelParser::getContext(unsigned int row, unsigned int column) const
{
    const auto& rows = m_grid.rows();
    if (row >= rows.size() || column >= rows[row].size()) {
        // A member rather than a temporary, so the returned reference stays valid while the parser
        // lives.
        return m_strEmpty;
    }
    return rows[row][column];
}

} // namespace ruvo
