/*
 * Turns comma-separated text into cells and answers lookups in the resulting grid. parser hands
 * splitLine to TableGrid::read, which calls it once per line, then copies the two counts so that
 * the getters can return references to members. Lookups return references into the grid, so they
 * do not survive the next parser call.
 */
#include "framework/config/CsvParser.h"

#include <cassert>

namespace ruvo {

namespace {

const TableGrid::Row& emptyRow()
{
    static const TableGrid::Row row;
    return row;
}

const std::string& emptyCell()
{
    static const std::string cell;
    return cell;
}

} // namespace

TableGrid::Row CsvParser::splitLine(const std::string& line)
{
    TableGrid::Row cells;
    std::size_t pos = 0;
    // A comma at the end of the line adds no cell: "a,,b" gives three cells, but "a," gives one,
    // because pos is then already at the end.
    while (pos < line.size()) {
        std::string cell;
        if (line[pos] == '"') {
            ++pos;
            while (pos < line.size()) {
                if (line[pos] != '"') {
                    cell += line[pos++];
                } else if (pos + 1 < line.size() && line[pos + 1] == '"') {
                    cell += '"';
                    pos += 2;
                } else {
                    break;
                }
            }
            // Past the closing quote and the byte after it, normally the comma.
            pos += 2;
        } else {
            const std::size_t comma = line.find(',', pos);
            const std::size_t end = comma == std::string::npos ? line.size() : comma;
            cell = line.substr(pos, end - pos);
            pos = end + 1;
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

void CsvParser::parser(const std::string& file)
{
    m_grid.read(file, splitLine);
    m_nRowCount = m_grid.rowCount();
    m_nColumnCount = m_grid.columnCount();
}

const TableGrid::Row& CsvParser::operator[](unsigned int row) const
{
    const auto& rows = m_grid.rows();
    // With asserts compiled out, the check below still returns the shared empty row, a static that
    // outlives the call.
    assert(row < rows.size() && "a CSV row beyond the grid");
    return row < rows.size() ? rows[row] : emptyRow();
}

const std::string& CsvParser::getContext(unsigned int row, unsigned int column) const
{
    const auto& rows = m_grid.rows();
    assert(row < rows.size() && column < static_cast<unsigned int>(m_nColumnCount) && "a CSV cell beyond the grid");
    if (row >= rows.size() || column >= rows[row].size()) {
        return emptyCell();
    }
    return rows[row][column];
}

} // namespace ruvo
