#!/usr/bin/env python3
"""Collects every localization key the game's design text names and writes the key list.

Keys are dotted lower-camel words in double quotes ("game.awesomeWork"), under the key families
the game uses. Unlock popups build their name key as "unlockItem." + the level table's item name
with blanks removed, so the item names of the level rows the design text quotes, and of every sheet
table with an "Unlock Item" column (JSON files under assets/, and raw R"json(...)json" literals in
the sources under game/), are added too.

Usage: tools/collect_localization_keys.py DESIGN_TEXT [--root DIR] [--tables FILE...] [--out FILE]
The output is one key per line, sorted; tests/data/localization_keys.txt is its committed copy.
"""

import argparse
import json
import pathlib
import re
import sys

# The first segment of every key family the game's texts use.
KEY_FAMILIES = (
    "colorselect",
    "congratulations",
    "game",
    "general",
    "levelComplete",
    "load",
    "menu",
    "settings",
    "unlockItem",
    "unlockedItems",
)

QUOTED_KEY = re.compile(r'"((?:%s)\.[A-Za-z0-9_.]*[A-Za-z0-9_])"' % "|".join(KEY_FAMILIES))
RAW_JSON = re.compile(r'R"json\((.*?)\)json"', re.S)
# A telling row of the level table: the unlock item is the second-to-last cell.
TABLE_ROW = re.compile(r"^\| \d+ \| (.+) \|$")


def item_key(cell: str) -> str | None:
    """The name key for an "Unlock Item" cell: the part before "-", blanks removed."""
    name = cell.split("-", 1)[0]
    name = "".join(name.split())
    return "unlockItem." + name if name else None


def keys_from_design_text(text: str) -> set[str]:
    keys = set(QUOTED_KEY.findall(text))
    # Telling rows of the level table with 18 cells carry the unlock item at index 16.
    for line in text.splitlines():
        row = TABLE_ROW.match(line)
        if not row:
            continue
        cells = [c.strip() for c in row.group(1).split(",")]
        if len(cells) == 18 and cells[16] not in ("—", ""):
            if key := item_key(cells[16]):
                keys.add(key)
    return keys


def sheet_tables(path: pathlib.Path):
    """The parsed JSON documents of a file: the file itself, or its raw JSON string literals."""
    try:
        text = path.read_text(encoding="utf-8")
    except (OSError, UnicodeDecodeError):
        return
    pieces = [text] if path.suffix == ".json" else RAW_JSON.findall(text)
    for piece in pieces:
        try:
            yield json.loads(piece)
        except ValueError:
            continue


def keys_from_sheet_table(table) -> set[str]:
    """Name keys of every unlock item of a sheet table ({"values": [[header...], rows...]})."""
    keys: set[str] = set()
    values = table.get("values") if isinstance(table, dict) else None
    if not isinstance(values, list) or not values or not isinstance(values[0], list):
        return keys
    header = ["".join(str(h).split()).lower() for h in values[0]]
    if "unlockitem" not in header:
        return keys
    column = header.index("unlockitem")
    for row in values[1:]:
        if isinstance(row, list) and column < len(row) and str(row[column]).strip():
            if key := item_key(str(row[column])):
                keys.add(key)
    return keys


def default_tables(root: pathlib.Path):
    assets = [p for p in (root / "assets").rglob("*.json") if "Localization" not in p.parts]
    return sorted(assets) + sorted((root / "game").rglob("*.cpp"))


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("design_text", type=pathlib.Path)
    parser.add_argument("--root", type=pathlib.Path, default=pathlib.Path(__file__).parent.parent,
                        help="the repository whose assets/ and game/ hold the sheet tables")
    parser.add_argument("--tables", type=pathlib.Path, nargs="*",
                        help="read sheet tables from these files instead")
    parser.add_argument("--out", type=pathlib.Path)
    args = parser.parse_args()

    keys = keys_from_design_text(args.design_text.read_text(encoding="utf-8"))
    for path in args.tables if args.tables is not None else default_tables(args.root):
        for table in sheet_tables(path):
            keys |= keys_from_sheet_table(table)
    listing = "".join(key + "\n" for key in sorted(keys))
    if args.out:
        args.out.parent.mkdir(parents=True, exist_ok=True)
        args.out.write_text(listing, encoding="utf-8")
    else:
        sys.stdout.write(listing)
    print(f"{len(keys)} keys", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
