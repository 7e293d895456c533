#pragma once
// The table text format shared by the three table readers.
#include <functional>
#include <string>
#include <vector>

namespace ruvo {

/// Rows of text cells read from a table file. Every '\n' and '\r' ends a line and empty lines are
/// dropped (so CRLF files read like LF files); nothing else is trimmed. After reading, every row is
/// filled up with empty cells to the width of the widest row.
class TableGrid
{
public:
    using Row = std::vector<std::string>;
    using CellSplitter = std::function<Row(const std::string& line)>;

    /// Replaces the grid with the file's rows (a missing or empty file gives none).
    void read(const std::string& file, const CellSplitter& splitCells);

    const std::vector<Row>& rows() const { return m_rows; }
    unsigned int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }

    /// The lines of a text: every '\n' and '\r' ends one, and empty lines are dropped.
    static std::vector<std::string> splitLines(const std::string& text);

private:
    std::vector<Row> m_rows;
    unsigned int m_rowCount = 0;
    int m_columnCount = 0;
};

} // namespace ruvo
