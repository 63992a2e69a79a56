#!/usr/bin/env python3
"""Generates the embedded level and palette tables (sheet-table JSON in C++ raw strings).

Run from the repository root:  python3 tools/gen_content.py
Writes game/Data/EmbeddedLevels.cpp and game/Data/EmbeddedPalettes.cpp.
"""

import json
from fractions import Fraction
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# --------------------------------------------------------------------------- palettes
# (name, hole count, colours). Ids follow the order: 37 crazy-cool palettes, then 23 bonus ones.
CRAZY_COOL = [
    # two holes
    ("Electric Duo", 2, ["0F66E9", "FFE800"]),
    ("Flamingo Mint", 2, ["FF5C8A", "3DDC97"]),
    ("Sunset Pair", 2, ["FF6B35", "9D4EDD"]),
    ("Ocean Coral", 2, ["00A6FB", "FF7F6E"]),
    ("Lime Grape", 2, ["A3E635", "8E44AD"]),
    ("Cherry Teal", 2, ["E63946", "2A9D8F"]),
    ("Gold Navy", 2, ["FFB703", "219EBC"]),
    # three holes
    ("Tropical", 3, ["FF595E", "FFCA3A", "8AC926"]),
    ("Berry Smoothie", 3, ["B5179E", "F72585", "4CC9F0"]),
    ("Citrus Twist", 3, ["F9C80E", "F86624", "EA3546"]),
    ("Lagoon", 3, ["00B4D8", "90E0EF", "0077B6"]),
    ("Forest Walk", 3, ["2D6A4F", "95D5B2", "F4A261"]),
    ("Candy Shop", 3, ["FF99C8", "FCF6BD", "A9DEF9"]),
    # four holes
    ("Primary Pop", 4, ["E71D36", "FF9F1C", "2EC4B6", "FDFFFC"]),
    ("Pastel Garden", 4, ["FFADAD", "FFD6A5", "CAFFBF", "9BF6FF"]),
    ("Neon Nights", 4, ["F72585", "7209B7", "4361EE", "4CC9F0"]),
    ("Autumn Leaves", 4, ["D00000", "E85D04", "FAA307", "FFBA08"]),
    ("Mermaid", 4, ["00F5D4", "00BBF9", "9B5DE5", "F15BB5"]),
    ("Desert Bloom", 4, ["E07A5F", "F2CC8F", "81B29A", "F4F1DE"]),
    # five holes
    ("Rainbow Sherbet", 5, ["D65DB1", "FF6F91", "FF9671", "FFC75F", "F9F871"]),
    ("Deep Sea", 5, ["0077B6", "00B4D8", "48CAE4", "90E0EF", "CAF0F8"]),
    ("Jungle", 5, ["007F5F", "2B9348", "80B918", "BFD200", "FFFF3F"]),
    ("Berry Patch", 5, ["A4133C", "C9184A", "FF4D6D", "FF8FA3", "FFB3C1"]),
    ("Festival", 5, ["FF006E", "FB5607", "FFBE0B", "8338EC", "3A86FF"]),
    ("Ice Cream", 5, ["F6BD60", "F7EDE2", "F5CAC3", "84A59D", "F28482"]),
    # six holes
    ("Full Spectrum", 6, ["F94144", "F3722C", "F8961E", "F9C74F", "90BE6D", "577590"]),
    ("Cotton Candy", 6, ["FFCFD2", "F1C0E8", "CFBAF0", "A3C4F3", "90DBF4", "98F5E1"]),
    ("Rose Ombre", 6, ["FF0A54", "FF477E", "FF7096", "FF85A1", "FBB1BD", "F9BEC7"]),
    ("Aurora", 6, ["00F5D4", "00BBF9", "4CC9F0", "7B2CBF", "C77DFF", "E0AAFF"]),
    ("Harvest", 6, ["9B2226", "AE2012", "BB3E03", "CA6702", "EE9B00", "E9D8A6"]),
    ("Reef", 6, ["0081A7", "00AFB9", "FDFCDC", "FED9B7", "F07167", "FFD166"]),
    # eight holes
    ("Rainbow Road", 8,
     ["FF595E", "FF924C", "FFCA3A", "C5CA30", "8AC926", "36949D", "1982C4", "6A4C93"]),
    ("Pastel Parade", 8,
     ["FFADAD", "FFD6A5", "FDFFB6", "CAFFBF", "9BF6FF", "A0C4FF", "BDB2FF", "FFC6FF"]),
    ("Neon Arcade", 8,
     ["F72585", "B5179E", "7209B7", "4361EE", "4895EF", "4CC9F0", "00F5D4", "FEE440"]),
    ("Sunrise", 8,
     ["FFBA08", "FAA307", "F48C06", "E85D04", "DC2F02", "D00000", "9D0208", "6A040F"]),
    ("Tutti Frutti", 8,
     ["FF5D8F", "FF97B7", "FFCA3A", "8AC926", "52B788", "4CC9F0", "9B5DE5", "F15BB5"]),
    ("Ocean Depths", 8,
     ["CAF0F8", "ADE8F4", "90E0EF", "48CAE4", "00B4D8", "0096C7", "0077B6", "023E8A"]),
]

BONUS = [
    # two holes
    ("Restless River", 2, ["00D0DC", "FF6F91"]),
    ("Peach Sky", 2, ["FFB4A2", "6D9DC5"]),
    ("Lemon Berry", 2, ["FFE66D", "FF6B6B"]),
    ("Mint Lavender", 2, ["98F5E1", "B8B8FF"]),
    ("Flame", 2, ["FF4800", "FFB800"]),
    # three holes
    ("Fruit Punch", 3, ["FF5964", "FFE74C", "35A7FF"]),
    ("Seaside", 3, ["06D6A0", "118AB2", "FFD166"]),
    ("Berry Bowl", 3, ["9D4EDD", "C77DFF", "FF6392"]),
    ("Meadow", 3, ["38B000", "70E000", "CCFF33"]),
    ("Coral Reef", 3, ["FF7F51", "FFD29D", "2EC4B6"]),
    # four holes
    ("Lollipop", 4, ["EF476F", "FFD166", "06D6A0", "118AB2"]),
    ("Sorbet", 4, ["FFC8DD", "FFAFCC", "BDE0FE", "A2D2FF"]),
    ("Marigold", 4, ["FF7B00", "FF9500", "FFAA00", "FFC300"]),
    ("Galaxy", 4, ["7400B8", "6930C3", "5E60CE", "56CFE1"]),
    ("Picnic", 4, ["E63946", "F1FAEE", "A8DADC", "457B9D"]),
    # five holes
    ("Confetti", 5, ["FF595E", "FFCA3A", "8AC926", "1982C4", "6A4C93"]),
    ("Peony", 5, ["FFE5EC", "FFC2D1", "FFB3C6", "FF8FAB", "FB6F92"]),
    ("Lagoon Sunset", 5, ["2EC4B6", "CBF3F0", "FFBF69", "FF9F1C", "E71D36"]),
    ("Spring Bouquet", 5, ["9EF01A", "FFD6FF", "E7C6FF", "C8B6FF", "B8C0FF"]),
    # six holes
    ("Carnival", 6, ["FF0054", "FF5400", "FFBD00", "9E0059", "00BBF9", "00F5D4"]),
    ("Soft Rainbow", 6, ["FFADAD", "FFD6A5", "FDFFB6", "CAFFBF", "A0C4FF", "BDB2FF"]),
    ("Tidepool", 6, ["05668D", "028090", "00A896", "02C39A", "F0F3BD", "E9C46A"]),
    ("Popsicle", 6, ["F15BB5", "FEE440", "00BBF9", "00F5D4", "9B5DE5", "FF8C42"]),
]

# Palettes left at their own length instead of padded to eight pieces (the sheet pads most).
UNPADDED_IDS = {57, 59}

PALETTE_HEADER = ["Palette ID", "Palette Type", "Hole Count", "Color Count", "Colors Array", ""] + [
    f"Color {i}" for i in range(1, 9)
]


def palette_rows():
    rows = []
    for index, (name, holes, colors) in enumerate(CRAZY_COOL + BONUS):
        palette_id = index
        kind = "CrazyCool" if index < len(CRAZY_COOL) else "Bonus"
        pieces = list(colors)
        if palette_id not in UNPADDED_IDS:
            pieces += [""] * (8 - len(pieces))
        row = [str(palette_id), kind, str(holes), str(len(colors)), " ".join(pieces), name]
        row += ["#" + c for c in colors]
        rows.append(row)
    return rows


def palette_holes(palette_id):
    return (CRAZY_COOL + BONUS)[palette_id][1]


# --------------------------------------------------------------------------- levels
LEVEL_HEADER = [
    "Level Name", "Level Type", "Loop Count", "Canvas Color", "Canvas Shape", "Start Color",
    "End Color", "Color Blend Duration", "Brush Size", "Splatter Frequency", "Splatter Offset",
    "Baseline Offset", "Hole count", "Color palette id", "cash reward min", "cash reward max",
    "Unlock Item", "Unlock Color", "Level ID", "Bucket Type",
]

DEFAULT_CANVAS = "#232124"
NUMBERED_LEVELS = 148
VIP_LEVELS = 31
BONUS_LEVELS = 23

# Level number -> (unlock cell, colour). Colours are featured by the next levels; canvases become
# their background; thickness unlocks widen the normal brush.
UNLOCKS = {
    2: ("Restless River", "#00d0dc"),
    6: ("Coral Kiss", "#ff6f61"),
    10: ("Lemon Zest", "#ffe135"),
    13: ("Deep Ocean - canvas", "#0d2b45"),
    17: ("Minty Fresh", "#3eb489"),
    21: ("Orchid Bloom", "#da70d6"),
    25: ("Tangerine Dream", "#ff9f1c"),
    29: ("Plum Night - canvas", "#2e1a47"),
    33: ("Sky Dive", "#4fc3f7"),
    37: ("Broad Stroke - thickness", "#ffffff"),
    41: ("Berry Blast", "#e91e63"),
    45: ("Lime Light", "#b5e61d"),
    49: ("Forest Floor - canvas", "#12332a"),
    53: ("Rose Petal", "#ff8fab"),
    57: ("Ocean Blue", "#1e88e5"),
    61: ("Sunflower", "#ffc300"),
    65: ("Midnight Blue - canvas", "#141e46"),
    69: ("Bubblegum", "#ff5cb8"),
    73: ("Jade Garden", "#00a86b"),
    77: ("Peach Fuzz", "#ffbe98"),
    81: ("Bold Stroke - thickness", "#ffffff"),
    85: ("Cocoa - canvas", "#3b2520"),
    89: ("Flamingo", "#fc5a8d"),
    93: ("Lagoon", "#00b3a4"),
    97: ("Lavender Mist", "#b39ddb"),
    101: ("Wine Cellar - canvas", "#3d0c1e"),
    105: ("Ruby Red", "#e0115f"),
    109: ("Electric Lime", "#ccff00"),
    113: ("Heavy Stroke - thickness", "#ffffff"),
    117: ("Ice Blue", "#a5f2f3"),
    121: ("Deep Teal - canvas", "#073b3a"),
    125: ("Magenta Pop", "#ff00a0"),
    129: ("Seafoam", "#71eeb8"),
    133: ("Velvet Night - canvas", "#240b36"),
    137: ("Cobalt Spark", "#3d7bff"),
    141: ("Violet Hour", "#9b59b6"),
    144: ("Honey Drip", "#ffd166"),
    147: ("Amber Glow", "#ffaf24"),
}

# Normal brush factor after each thickness unlock.
THICKNESS_BRUSH = {37: "1.2", 81: "1.3", 113: "1.4"}

FLAT_SHAPES = ["circle", "heart", "star", "triangle"]
# Normal levels that paint a 3D model as a milestone.
NORMAL_MODELS = {25: "car1", 50: "bus", 75: "phone-case", 100: "t-shirt"}

# Crazy-cool levels: hole counts (chooser buckets 2, 3, 4, 5, 6, 8), goals, rewards, models.
VIP_HOLES = [3, 2, 3, 4, 2, 5, 3, 4, 6, 2, 5, 8, 3, 4, 6, 5, 2, 8, 3, 4, 6, 5, 8, 2, 4, 6, 3, 8,
             5, 6, 8]
VIP_LOOPS = [2, 1, 2, 3, 1, 2, 3, 2, 1, 3, 2, 3, 1, 2, 3, 2, 1, 3, 2, 3, 2, 1, 3, 2, 3, 2, 3, 1,
             2, 3, 3]
VIP_REWARDS = [400, 250, 500, 100, 600, 450, 700, 300, 800, 550, 900, 650, 1000, 750, 1100, 200,
               850, 1200, 950, 1300, 1050, 1400, 1150, 1500, 1250, 1350, 1450, 1000, 1200, 1400,
               1500]
VIP_MODELS = {1: "sneakers", 3: "car1", 5: "car2", 8: "car3", 10: "car4", 12: "bus", 15: "taxi",
              17: "police-car", 19: "phone-case", 22: "t-shirt", 25: "sneakers", 28: "car2",
              31: "police-car"}
VIP_FLAT = ["circle", "heart", "star", "normal"]
# Brush factor per hole count on multi-hole levels: more holes, finer brushes.
MULTI_BRUSH = {2: "1.2", 3: "1", 4: "1 0.9", 5: "0.9", 6: "0.9 0.8", 8: "0.8"}

# Cash rewards grow quadratically from 60-75 at level 1 to 814-965 at level 148.
MIN_SLOPE, MIN_CURVE = 2, Fraction(814 - 60 - 2 * 147, 147 * 147)
MAX_SLOPE, MAX_CURVE = 3, Fraction(965 - 75 - 3 * 147, 147 * 147)


def round_half_up(value):
    return int(value + Fraction(1, 2)) if value >= 0 else -int(-value + Fraction(1, 2))


def cash(number):
    k = number - 1
    low = round_half_up(60 + MIN_SLOPE * k + MIN_CURVE * k * k)
    high = round_half_up(75 + MAX_SLOPE * k + MAX_CURVE * k * k)
    return low, high


def normal_loops(number):
    if number == 1:
        return 2
    goal = round_half_up(4 + Fraction(13 * (number - 3), 145))
    if number % 5 == 0 and number != NUMBERED_LEVELS:
        goal -= 1  # a breather every fifth level
    return max(3, min(17, goal))


def blend_duration(number):
    if number == 1:
        return "1"
    steps = round_half_up(Fraction(13 * (number - 3), 145))  # half steps from 2 to 8.5
    value = Fraction(4 + steps, 2)
    return str(int(value)) if value.denominator == 1 else str(float(value))


def bonus_numbers():
    numbers = [2 + round_half_up(Fraction(645, 100) * k) for k in range(BONUS_LEVELS)]
    assert len(set(numbers)) == BONUS_LEVELS and numbers[-1] < NUMBERED_LEVELS - 2
    return numbers


def vip_after():
    """Numbered level after which each crazy-cool level comes."""
    return [2 + round_half_up(Fraction(475, 100) * k) for k in range(VIP_LEVELS)]


def state_before(number):
    """Colour, canvas and brush in force for a level: the unlocks of earlier levels."""
    color, _, canvas, brush = colours_before(number)
    return color, canvas, brush


def two_colour(number):
    """Normal levels that glide from the newest colour to the one unlocked before it."""
    return number >= 8 and number % 3 == 2 and number not in NORMAL_MODELS


def colours_before(number):
    """The newest and the previous unlocked colour, canvas and brush in force for a level."""
    color, previous, canvas, brush = "#ffffff", "#ffffff", DEFAULT_CANVAS, "1"
    for unlock_level in sorted(UNLOCKS):
        if unlock_level >= number:
            break
        item, item_color = UNLOCKS[unlock_level]
        kind = item.split("-")[1].strip().upper() if "-" in item else "COLOR"
        if kind == "CANVAS":
            canvas = item_color
        elif kind == "THICKNESS":
            brush = THICKNESS_BRUSH[unlock_level]
        else:
            previous, color = color, item_color
    return color, previous, canvas, brush


def trim(row):
    while row and row[-1] == "":
        row.pop()
    return row


def numbered_row(number, bonus_index):
    color, canvas, brush = state_before(number)
    low, high = cash(number)
    unlock = UNLOCKS.get(number, ("", ""))
    if bonus_index is None:
        shape = "normal"
        if number in NORMAL_MODELS:
            shape = NORMAL_MODELS[number]
        elif number >= 5 and number % 4 == 1:
            shape = FLAT_SHAPES[(number // 4) % len(FLAT_SHAPES)]
        end = colours_before(number)[1] if two_colour(number) else color
        cells = [str(number), "", str(normal_loops(number)), canvas, shape, color, end,
                 blend_duration(number), brush, "0", "0", "0", "1", "", str(low), str(high)]
    else:
        palette_id = len(CRAZY_COOL) + bonus_index
        holes = palette_holes(palette_id)
        loops = 1 + bonus_index // 6
        shape = "normal" if bonus_index % 3 != 2 else ["circle", "star"][bonus_index % 2]
        bonus_brush = "1" if bonus_index == 0 else MULTI_BRUSH[holes]
        cells = [str(number), "bonus", str(loops), canvas, shape, "#ffffff", "#ffffff", "0.5",
                 bonus_brush, "0", "0", "0", str(holes), str(palette_id), str(low), str(high)]
    return trim(cells + [unlock[0], unlock[1]])


def vip_row(vip_number, number_before, palette_cursor):
    index = vip_number - 1
    _, canvas, _ = state_before(number_before + 1)
    holes = VIP_HOLES[index]
    reward = str(VIP_REWARDS[index])
    shape = VIP_MODELS.get(vip_number, VIP_FLAT[index % len(VIP_FLAT)])
    if vip_number == 1:
        return [str(vip_number), "VIP", str(VIP_LOOPS[index]), canvas, shape, "#ffffff",
                "#ffffff", "1", "", "0.5", "0", "0", str(holes), "", reward, reward, "", "", "",
                "multi"]
    candidates = [i for i in range(len(CRAZY_COOL)) if CRAZY_COOL[i][1] == holes]
    palette_id = candidates[palette_cursor[holes] % len(candidates)]
    palette_cursor[holes] += 1
    splatter = "2.5" if vip_number in (9, 23) else "3.5"
    return [str(vip_number), "VIP", str(VIP_LOOPS[index]), canvas, shape, "#ffffff", "#ffffff",
            "1", MULTI_BRUSH[holes], splatter, "25", "5", str(holes), str(palette_id), reward,
            reward, "", "", "", "multi"]


def level_rows():
    bonus = {number: i for i, number in enumerate(bonus_numbers())}
    after = vip_after()
    cursor = {h: 0 for h in (2, 3, 4, 5, 6, 8)}
    rows = []
    vip = 0
    for number in range(1, NUMBERED_LEVELS + 1):
        rows.append(numbered_row(number, bonus.get(number)))
        while vip < VIP_LEVELS and after[vip] == number:
            vip += 1
            rows.append(vip_row(vip, number, cursor))
    assert vip == VIP_LEVELS
    return rows


# --------------------------------------------------------------------------- output
def sheet_json(range_text, header, rows):
    lines = ['{', f'  "range": {json.dumps(range_text)},', '  "majorDimension": "ROWS",',
             '  "values": [']
    all_rows = [header] + rows
    for i, row in enumerate(all_rows):
        comma = "," if i + 1 < len(all_rows) else ""
        lines.append("    " + json.dumps(row, ensure_ascii=False) + comma)
    lines += ["  ]", "}"]
    return "\n".join(lines)


def column_letter(count):
    letters = ""
    while count:
        count, rest = divmod(count - 1, 26)
        letters = chr(ord("A") + rest) + letters
    return letters


def write_source(path, member, text, what):
    assert ")json\"" not in text
    source = (
        "// Generated by tools/gen_content.py; edit the script and run it again.\n"
        f"// {what}\n"
        "#include \"game/Data/Constants.h\"\n\n"
        "namespace game {\n\n"
        f"constinit const std::string_view Constants::{member} = R\"json({text})json\";\n\n"
        "}  // namespace game\n"
    )
    (ROOT / path).write_text(source)


def main():
    levels = level_rows()
    level_text = sheet_json(
        f"LevelConfigurationV1.4.5!A1:{column_letter(len(LEVEL_HEADER))}{len(levels) + 1}",
        LEVEL_HEADER, levels)
    write_source("game/Data/EmbeddedLevels.cpp", "LevelsJSON", level_text,
                 "The level table: 125 normal, 23 bonus and 31 crazy-cool levels.")
    palettes = palette_rows()
    palette_text = sheet_json(
        f"ColorPalettes!A1:{column_letter(len(PALETTE_HEADER))}{len(palettes) + 1}",
        PALETTE_HEADER, palettes)
    write_source("game/Data/EmbeddedPalettes.cpp", "ColorPalettesJSON", palette_text,
                 "The palette table: 37 crazy-cool palettes (ids 0-36) and 23 bonus ones (37-59).")


if __name__ == "__main__":
    main()
