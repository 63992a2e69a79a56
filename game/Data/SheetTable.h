#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Thrown when a text is not a sheet table at all (not JSON, no "values" list of rows).
class SheetTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A content table in the spreadsheet export shape
// {"range", "majorDimension", "values": [[header...], [row...]...]}.
// Row 0 of "values" is the header; every cell is text. Data rows may be shorter than the header.
class SheetTable {
public:
    // Called with a cell's column key and text; throws (any std::exception) when the cell is bad.
    using CellReader = std::function<void(const std::string& key, const std::string& text)>;

    // Parses the JSON text; throws SheetTableError when it is not a sheet table. A row that is
    // not a list reads as a row with no cells (logged); scalar cells that are not text are read
    // as their JSON text, null as "".
    static SheetTable Parse(std::string_view jsonText);

    // A header text with all blanks removed, lower-cased: "Level Name" -> "levelname".
    static std::string ColumnKey(std::string_view header);

    // One key per header cell (empty for an empty header).
    const std::vector<std::string>& Keys() const { return keys; }
    // Number of data rows (rows of "values" after the header).
    std::size_t RowCount() const { return rows.size(); }
    // The cells of data row `row` (0-based; it is row `row` + 1 of "values").
    const std::vector<std::string>& Row(std::size_t row) const { return rows.at(row); }
    // Index of the first column with this key.
    std::optional<std::size_t> Column(std::string_view key) const;
    // The cell of data row `row` under column `key`; nullopt when there is no such column or
    // the row is too short to reach it.
    std::optional<std::string> Cell(std::size_t row, std::string_view key) const;

    // Walks data row `row` cell by cell, calling `read` with each cell's key and text. A cell
    // whose reader throws, or that has no header cell, is logged as
    // `cellErrorPrefix` + key + " " + failure and skipped. Returns false when any cell failed.
    bool ReadRow(std::size_t row, std::string_view cellErrorPrefix, const CellReader& read) const;

private:
    std::vector<std::string> keys;
    std::vector<std::vector<std::string>> rows;
};

}  // namespace game
