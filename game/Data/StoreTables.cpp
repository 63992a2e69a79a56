// The embedded store tables: prices and unlock routes, and the loop-pack ladder.
#include "game/Data/Constants.h"

namespace game {

// Holds the store content as raw string literals in the sheet shape that StoreTableParser reads.
// In this item table, columns are found by header text, so "Store price" answers to the key
// "storeprice" and renaming a header cuts off its column. Row order becomes the order of the
// parsed items. Floor8, for example, gets price 550 with its flags false; its row ends before the
// last column, and a missing flag cell reads as false. Cells beyond the six headers, as in the
// floor13 row, have no key to be looked up by.
const std::string_view Constants::StoreItemsJSON = R"json(
{
  "range": "StoreItems!A1:Y1017",
  "majorDimension": "ROWS",
  "values": [
    ["Store item", "Item name", "Store price", "Claim with RV", "Available for Daily Reward", "Is Locked For Daily Reward"],
    ["floor1", "Dark straight floor", "0", "FALSE", "FALSE"],
    ["floor2", "Light straight floor", "370", "FALSE", "FALSE"],
    ["floor8", "Concrete", "550", "FALSE", "FALSE"],
    ["floor3", "Zigzag floor", "750", "FALSE", "FALSE"],
    ["floor4", "Dark grey tiles", "1500", "FALSE", "FALSE"],
    ["floor5", "Light marble tiles", "3400", "FALSE", "FALSE"],
    ["floor6", "White wooden floor", "6500", "FALSE", "FALSE"],
    ["floor12", "Worn out parquet", "11000", "FALSE", "FALSE"],
    ["floor9", "Worn out herringbone parquet", "15500", "FALSE", "FALSE"],
    ["floor7", "Black tiles", "20500", "FALSE", "FALSE"],
    ["floor10", "Triangle pattern", "29000", "FALSE", "FALSE"],
    ["floor11", "Metal plate", "43000", "FALSE", "FALSE"],
    ["floor14", "Terrazzo Tiles Dark", "66000", "FALSE", "FALSE"],
    ["floor15", "Terrazzo Tiles Green", "89000", "FALSE", "FALSE"],
    ["floor16", "Terrazzo Tiles Light", "112000", "FALSE", "FALSE"],
    ["floor13", "Gold pattern", "138000", "FALSE", "FALSE", "", "", "TRUE"],
    ["floor17", "Vintage Tiles 2", "175000", "FALSE", "FALSE"],
    ["bucket1", "Bucket", "0", "FALSE", "FALSE"],
    ["bucket2", "Coper Bucket", "0", "TRUE", "FALSE"],
    ["bucket3", "Silver Bucket", "0", "TRUE", "FALSE", "", "", "TRUE"],
    ["bucket4", "Gold Bucket", "0", "TRUE", "FALSE"],
    ["bucket6", "Milk", "50", "FALSE", "FALSE"],
    ["bucket6_1", "Milk Blue Inverted", "50", "FALSE", "FALSE"],
    ["bucket7", "Soda Can", "100", "FALSE", "FALSE"],
    ["bucket7_1", "Soda Can Green", "100", "FALSE", "FALSE"],
    ["bucket7_2", "Soda Can Red", "0", "TRUE", "FALSE"],
    ["bucket8", "Gas Can Green", "0", "TRUE", "FALSE"],
    ["bucket8_1", "Gas Can Red", "250", "FALSE", "FALSE"],
    ["bucket8_2", "Gas Can Silver", "250", "FALSE", "FALSE"],
    ["bucket9", "Flask Green", "500", "FALSE", "FALSE"],
    ["bucket9_1", "Flask Blue", "500", "FALSE", "FALSE"],
    ["bucket9_2", "Flask Purple", "0", "TRUE", "FALSE"],
    ["bucket10", "Bucket Blue", "1200", "FALSE", "FALSE"],
    ["bucket10_1", "Bucket Pink", "1200", "FALSE", "FALSE"],
    ["bucket10_2", "Bucket Silver", "0", "TRUE", "FALSE"],
    ["bucket11", "Toy Bucket Blue", "5200", "FALSE", "FALSE"],
    ["bucket11_1", "Toy Bucket Green", "5200", "FALSE", "FALSE"],
    ["bucket11_2", "Toy Bucket Orange", "0", "TRUE", "FALSE"],
    ["bucket13", "Mustard Bottle Blue", "10500", "FALSE", "FALSE"],
    ["bucket13_1", "Mustard Bottle Orange", "0", "TRUE", "FALSE"],
    ["bucket13_2", "Mustard Bottle Pink", "10500", "FALSE", "FALSE"],
    ["bucket14", "Jug Green", "22000", "FALSE", "FALSE"],
    ["bucket14_1", "Jug Purple", "22000", "FALSE", "FALSE"],
    ["bucket14_2", "Jug White", "22000", "FALSE", "FALSE"],
    ["bucket5", "Dragon", "47000", "FALSE", "FALSE"],
    ["bucket5_1", "Dragon Purple", "47000", "FALSE", "FALSE"],
    ["bucket5_2", "Dragon Red", "47000", "FALSE", "FALSE"],
    ["bucket12", "Spray Bottle Blue", "0", "FALSE", "TRUE", "TRUE"],
    ["bucket12_1", "Spray Bottle Green", "0", "FALSE", "TRUE", "TRUE"],
    ["bucket12_2", "Spray Bottle Pink", "0", "FALSE", "TRUE", "TRUE"],
    ["bucket15", "Cactus Orange", "0", "FALSE", "TRUE", "TRUE"],
    ["bucket15_1", "Cactus Pink", "0", "FALSE", "TRUE", "TRUE"],
    ["bucket15_2", "Cactus Yellow", "0", "FALSE", "TRUE", "TRUE"]
  ]
}
)json";

// ParseStoreLoops reads these rows by position, name first and price second, so the columns must
// not be swapped. The number comes from the name: "Loop +10" with "250" gives LoopNumber 10 and
// Price 250, and a name without "+" makes the row fail. Each name carries a running total, five
// above the row before, rather than the loops gained by that one step. Keep the rows in ascending
// order, because the parser preserves table order and does not sort. A skipped row would also
// shift the later packs forward by one place in the result.
const std::string_view Constants::StoreLoopsJSON5 = R"json(
{
  "range": "StoreLoopsPlus5!A1:Z1000",
  "majorDimension": "ROWS",
  "values": [
    ["Loop Name", "Store Price"],
    ["Loop +5", "100"],
    ["Loop +10", "250"],
    ["Loop +15", "500"],
    ["Loop +20", "1200"],
    ["Loop +25", "2500"],
    ["Loop +30", "5200"],
    ["Loop +35", "10500"],
    ["Loop +40", "22000"],
    ["Loop +45", "50000"]
  ]
}
)json";

}  // namespace game
