/*
 * Pins down how SheetTable reads the JSON of a spreadsheet: the first list under "values" gives
 * the column keys, the lists after it are rows counted from 0. Parse() throws SheetTableError when
 * the text as a whole is no such table, while faults in single rows or cells are logged and
 * reading goes on. ReadAll() drives ReadRow() and collects what its callback receives.
 */
#include "game/Data/SheetTable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/game/Data/LogCapture.h"

namespace game {
namespace {

using Cells = std::vector<std::pair<std::string, std::string>>;

// Returns the key and text pairs of one row in column order. A cell reading "bad" throws like a
// failed number conversion; ReadRow() has to catch that, log it and go on with the next cell, so
// the pair is missing from the result and its return value is false.
Cells ReadAll(const SheetTable& table, std::size_t row, bool* allRead = nullptr) {
    Cells cells;
    const bool ok =
        table.ReadRow(row, "Error reading ", [&](const std::string& key, const std::string& text) {
            if (text == "bad")
                throw std::invalid_argument("'bad' is not a number");
            cells.emplace_back(key, text);
        });
    if (allRead)
        *allRead = ok;
    return cells;
}

TEST(SheetTableTest, ColumnKeysDropBlanksAndLowerCase) {
    EXPECT_EQ(SheetTable::ColumnKey("Level Name"), "levelname");
    EXPECT_EQ(SheetTable::ColumnKey("cash reward min"), "cashrewardmin");
    EXPECT_EQ(SheetTable::ColumnKey(" Hole\tcount "), "holecount");
    EXPECT_EQ(SheetTable::ColumnKey(""), "");
}

// Rows may be shorter than the header: missing cells are not visited, and Cell() gives nullopt for
// them. A header cell that is blank or not text, such as 7, gets an empty key, yet the cells below
// it are still delivered.
TEST(SheetTableTest, ReadsShortRowsAndHeadersWithoutNames) {
    const SheetTable table = SheetTable::Parse(R"({
        "range": "Sheet!A1:D3", "majorDimension": "ROWS",
        "values": [["Level Name", "", "Loop Count", 7],
                   ["1", "note", "2", "x"],
                   ["2"],
                   [3, null, true]]})");
    EXPECT_EQ(table.Keys(), (std::vector<std::string>{"levelname", "", "loopcount", ""}));
    ASSERT_EQ(table.RowCount(), 3u);
    EXPECT_EQ(ReadAll(table, 0),
              (Cells{{"levelname", "1"}, {"", "note"}, {"loopcount", "2"}, {"", "x"}}));
    EXPECT_EQ(ReadAll(table, 1), (Cells{{"levelname", "2"}}));
    // Cells that are not text are taken as their JSON text.
    EXPECT_EQ(ReadAll(table, 2), (Cells{{"levelname", "3"}, {"", ""}, {"loopcount", "true"}}));
    EXPECT_EQ(table.Cell(0, "loopcount"), "2");
    EXPECT_EQ(table.Cell(1, "loopcount"), std::nullopt);
    EXPECT_EQ(table.Cell(0, "missing"), std::nullopt);
}

// Row 0 has two faults, a cell whose conversion throws and a third cell without a header, and the
// good cell between them is still read. The second message has two blanks in a row because the key
// is empty there, and it counts columns from 1.
TEST(SheetTableTest, BadCellsAndCellsWithoutHeaderAreLoggedAndSkipped) {
    test::LogCapture log;
    const SheetTable table = SheetTable::Parse(
        R"({"values": [["Loop Count", "Hole count"], ["bad", "3", "extra"], ["4", "5"]]})");
    bool allRead = true;
    EXPECT_EQ(ReadAll(table, 0, &allRead), (Cells{{"holecount", "3"}}));
    EXPECT_FALSE(allRead);
    EXPECT_EQ(ReadAll(table, 1, &allRead), (Cells{{"loopcount", "4"}, {"holecount", "5"}}));
    EXPECT_TRUE(allRead);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Error reading loopcount 'bad' is not a number",
                                        "Error reading  no header cell for column 3"}));
}

// A header that is not a list is an error for the whole table, unlike a later row that is not one.
TEST(SheetTableTest, TextThatIsNotASheetTableIsAnError) {
    const char* const texts[] = {
        "",
        "not json",
        "[1, 2]",
        "{\"range\": \"A1\"}",
        "{\"values\": {}}",
        "{\"values\": [\"header\"]}",
        "{\"values\": [[\"a\"], [\"b\"]",
    };
    for (const char* text : texts) {
        EXPECT_THROW(SheetTable::Parse(text), SheetTableError) << text;
    }
}

TEST(SheetTableTest, EmptyValuesAndRowsThatAreNotListsStillRead) {
    EXPECT_EQ(SheetTable::Parse(R"({"values": []})").RowCount(), 0u);
    test::LogCapture log;
    // The stray text stays as an empty row, so the rows after it keep their index. The log message
    // counts the header as row 0, which is why Row(0) is called row 1 there.
    const SheetTable table = SheetTable::Parse(R"({"values": [["A"], "oops", ["1"]]})");
    ASSERT_EQ(table.RowCount(), 2u);
    EXPECT_TRUE(table.Row(0).empty());
    EXPECT_EQ(table.Row(1), std::vector<std::string>{"1"});
    EXPECT_TRUE(log.Contains("row 1 is not a list"));
}

}  // namespace
}  // namespace game
