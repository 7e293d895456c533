/*
 * Builds a rectangular grid from a text file: TxtReader loads it, splitLines cuts it and the
 * caller's splitter makes the cells.
 */
#include "framework/config/TableGrid.h"

#include "framework/config/TxtReader.h"

#include <algorithm>

namespace ruvo {

std::vector<std::string> TableGrid::splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last line may have no terminator, so npos is clamped to the text's size.
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        if (end > start) {
            lines.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return lines;
}

void TableGrid::read(const std::string& file, const CellSplitter& splitCells)
{
    TxtReader reader;
    reader.read(file);
    m_rows.clear();
    m_columnCount = 0;
    for (const std::string& line : splitLines(reader.getContextString())) {
        m_rows.push_back(splitCells(line));
        m_columnCount = std::max(m_columnCount, static_cast<int>(m_rows.back().size()));
    }
    m_rowCount = static_cast<unsigned int>(m_rows.size());
    // A second pass, since the widest row is known only after the last line.
    for (Row& row : m_rows) {
        row.resize(static_cast<std::size_t>(m_columnCount));
    }
}

} // namespace ruvo
