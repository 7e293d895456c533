#pragma once
#include "framework/config/TableGrid.h"

namespace ruvo {

/// Reads a comma-separated table file into a grid. A cell that begins with '"' is quoted: it runs to
/// the next lone '"' (commas included), a doubled '"' inside stands for one, and the byte after the
/// closing quote is skipped. A quote never closed runs to the end of the line.
class CsvParser
{
public:
    /// Replaces the grid with the file's rows; a missing or empty file gives none.
    void parser(const std::string& file);

    const unsigned int& getRowCount() const { return m_nRowCount; }
    const int& getColumnCount() const { return m_nColumnCount; }
    const std::vector<TableGrid::Row>& getContextMap() const { return m_grid.rows(); }
    /// The row; it must lie within the grid (an empty row is returned otherwise).
    const TableGrid::Row& operator[](unsigned int row) const;
    /// The cell; it must lie within the grid (an empty text is returned otherwise).
    const std::string& getContext(unsigned int row, unsigned int column) const;

    /// The cells of one line.
    static TableGrid::Row splitLine(const std::string& line);

private:
    TableGrid m_grid;
    unsigned int m_nRowCount = 0;
    int m_nColumnCount = 0;
};

} // namespace ruvo
