#pragma once
#include "framework/config/TableGrid.h"

namespace ruvo {

/// Reads a table file whose cells are cut by a separator text (no quoting) into a grid.
class TxtParser
{
public:
    /// Replaces the grid with the file's rows; an empty separator means " ".
    void parser(std::string file, std::string separator);

    unsigned int getRowCount() const { return m_grid.rowCount(); }
    int getColumnCount() const { return m_grid.columnCount(); }
    std::vector<TableGrid::Row> getContextMap() const { return m_grid.rows(); }
    /// A copy of the row; throws std::out_of_range beyond the grid.
    TableGrid::Row operator[](unsigned int row) const { return m_grid.rows().at(row); }
    /// A copy of the cell, or an empty text beyond the grid.
    std::string getContext(unsigned int row, unsigned int column) const;

private:
    TableGrid m_grid;
};

} // namespace ruvo
