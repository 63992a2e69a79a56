/*
 * Reads a JSON object whose "values" list holds a header row and data rows, and keeps it as column
 * keys and rows of text. Parse throws SheetTableError when the overall shape is wrong, but
 * tolerates a bad row or cell so that the rest stays usable. Afterwards cells are looked up one at
 * a time by key through Cell, or handed in order to a reader by ReadRow, which logs failures and
 * carries on.
 */
#include "game/Data/SheetTable.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/Core/Log.h"

namespace game {

namespace {

using nlohmann::json;

// Cells are text; other scalars are taken as their JSON text so the table's parser can judge them.
std::string CellText(const json& cell) {
    if (cell.is_string())
        return cell.get<std::string>();
    if (cell.is_null())
        return {};
    // The number 5 becomes "5" and true becomes "true".
    return cell.dump();
}

}  // namespace

// Makes headers match whatever their spacing and case: "Level Type" becomes "leveltype".
std::string SheetTable::ColumnKey(std::string_view header) {
    std::string key;
    key.reserve(header.size());
    for (char c : header) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v')
            continue;
        key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return key;
}

SheetTable SheetTable::Parse(std::string_view jsonText) {
    // The final `false` turns off the library's exceptions; bad text gives a discarded value,
    // which is then reported as a SheetTableError.
    json document = json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    if (document.is_discarded())
        throw SheetTableError("sheet table: the text is not JSON");
    if (!document.is_object())
        throw SheetTableError("sheet table: the JSON is not an object");
    const auto values = document.find("values");
    if (values == document.end())
        throw SheetTableError("sheet table: no \"values\"");
    if (!values->is_array())
        throw SheetTableError("sheet table: \"values\" is not a list");

    SheetTable table;
    if (values->empty())
        return table;
    const json& header = values->front();
    if (!header.is_array())
        throw SheetTableError("sheet table: the header row is not a list");
    for (const json& cell : header) {
        // A header cell that is not text still takes a place with an empty key, so the later keys
        // stay lined up with their cells.
        table.keys.push_back(cell.is_string() ? ColumnKey(cell.get<std::string>()) : std::string());
    }
    // The header row is known to exist here, so the subtraction cannot wrap below zero.
    table.rows.reserve(values->size() - 1);
    for (std::size_t r = 1; r < values->size(); ++r) {
        const json& row = (*values)[r];
        // The row is added before its type is checked, so a bad one still holds its place and
        // entry r of "values" is always row r - 1 here.
        std::vector<std::string>& cells = table.rows.emplace_back();
        if (!row.is_array()) {
            ds::Log::Error("Sheet table row {} is not a list of cells; it reads as empty", r);
            continue;
        }
        cells.reserve(row.size());
        for (const json& cell : row)
            cells.push_back(CellText(cell));
    }
    return table;
}

// The comparison is exact, so `key` must already be in the form ColumnKey produces. When two
// headers share a key, the first column wins.
std::optional<std::size_t> SheetTable::Column(std::string_view key) const {
    for (std::size_t c = 0; c < keys.size(); ++c) {
        if (keys[c] == key)
            return c;
    }
    return std::nullopt;
}

// Returns nullopt for an unknown column or a row too short to reach it, but an empty string for a
// cell that is present and blank. A row index out of range throws std::out_of_range.
std::optional<std::string> SheetTable::Cell(std::size_t row, std::string_view key) const {
    const auto column = Column(key);
    const auto& cells = rows.at(row);
    if (!column || *column >= cells.size())
        return std::nullopt;
    return cells[*column];
}

// Goes through the cells the row has, so columns missing at its end are not reported and do not
// make the result false.
bool SheetTable::ReadRow(std::size_t row, std::string_view cellErrorPrefix,
                         const CellReader& read) const {
    bool allRead = true;
    const auto& cells = rows.at(row);
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c >= keys.size()) {
            ds::Log::Error("{} no header cell for column {}", cellErrorPrefix, c + 1);
            allRead = false;
            continue;
        }
        try {
            read(keys[c], cells[c]);
        } catch (const std::exception& error) {
            // An exception from the reader, such as the std::invalid_argument SheetCell throws,
            // costs only this cell. The remaining cells are still read, and the false result tells
            // the caller that the row is incomplete.
            ds::Log::Error("{}{} {}", cellErrorPrefix, keys[c], error.what());
            allRead = false;
        }
    }
    return allRead;
}

}  // namespace game
