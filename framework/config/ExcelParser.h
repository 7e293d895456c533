#pragma once
#include "framework/config/TableGrid.h"

namespace ruvo {

/// Reads a tab-separated table file into a grid of text cells (no quoting).
class ExcelParser
{
public:
    /// Replaces the grid with the file's rows; a missing or empty file gives none.
    void parser(const std::string& file);

    const unsigned int& getRowCount() const { return m_nRowCount; }
    const int& getColumnCount() const { return m_nColumnCount; }
    const std::vector<TableGrid::Row>& getContextMap() const { return m_grid.rows(); }
    /// The row; throws std::out_of_range beyond the grid.
    const TableGrid::Row& operator[](unsigned int row) const { return m_grid.rows().at(row); }
    /// The cell, or an empty text beyond the grid.
    const std::string& getContext(unsigned int row, unsigned int column) const;

private:
    TableGrid m_grid;
    unsigned int m_nRowCount = 0;
    int m_nColumnCount = 0;
    std::string m_strEmpty;
};

} // namespace ruvo
