#!/usr/bin/env python3
"""Writes the seed corpora under fuzz/corpus/ from the game's own content.

Tables come from the embedded sources (whole and cut down to a few rows, since small seeds
mutate faster), string tables from assets/Localization, images are small real PNG files
(written here with zlib) and JPEG files (libturbojpeg, which the build already needs), and the
preference store is the one a headless level leaves behind. Run it from the checkout:

    tools/make_fuzz_corpus.py [build/ci/dripswing]

Without a game binary the store seeds are left as they are.
"""

import ctypes
import ctypes.util
import json
import re
import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"


def embedded(source, name):
    """The raw JSON text of `Constants::<name>` in game/Data/<source>."""
    text = (ROOT / "game" / "Data" / source).read_text()
    match = re.search(name + r' = R"json\((.*?)\)json"', text, re.S)
    return match.group(1).strip() + "\n"


def cut(table_text, rows):
    """The same sheet table with only its header and the rows at the given indices."""
    table = json.loads(table_text)
    values = table["values"]
    table["values"] = [values[0]] + [values[i] for i in rows if i < len(values)]
    return json.dumps(table, indent=1) + "\n"


def write(folder, name, data):
    path = CORPUS / folder / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data.encode() if isinstance(data, str) else data)


def png(width, height, colour_type, depth=8, interlace=0, palette=None):
    """A small PNG of a gradient, every row with a different filter byte."""
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]
    rows = bytearray()
    for y in range(height):
        rows.append(y % 5)  # filter type; the decoder must undo each kind
        for x in range(width):
            for c in range(channels):
                value = (x * 37 + y * 11 + c * 53) & 0xFF
                rows.append(value % len(palette) if palette else value)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    head = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, interlace)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head)
    if palette:
        out += chunk(b"PLTE", b"".join(bytes(p) for p in palette))
    out += chunk(b"tEXt", b"Comment\x00drip swing seed")
    return out + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def jpeg(width, height, subsampling, progressive=False, grey=False):
    """A small JPEG of a gradient through libturbojpeg's compressor."""
    lib = ctypes.CDLL(ctypes.util.find_library("turbojpeg") or "libturbojpeg.so.0")
    lib.tjInitCompress.restype = ctypes.c_void_p
    lib.tjCompress2.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int, ctypes.c_int,
                                ctypes.c_int, ctypes.c_int,
                                ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte)),
                                ctypes.POINTER(ctypes.c_ulong), ctypes.c_int, ctypes.c_int,
                                ctypes.c_int]
    lib.tjFree.argtypes = [ctypes.c_void_p]
    lib.tjDestroy.argtypes = [ctypes.c_void_p]
    channels, pixel_format = (1, 6) if grey else (3, 0)  # TJPF_GRAY, TJPF_RGB
    pixels = bytes((x * 7 + y * 13 + c * 90) & 0xFF
                   for y in range(height) for x in range(width) for c in range(channels))
    handle = lib.tjInitCompress()
    buffer = ctypes.POINTER(ctypes.c_ubyte)()
    size = ctypes.c_ulong(0)
    flags = 16384 if progressive else 0  # TJFLAG_PROGRESSIVE
    if lib.tjCompress2(handle, pixels, width, 0, height, pixel_format, ctypes.byref(buffer),
                       ctypes.byref(size), 3 if grey else subsampling, 75, flags) != 0:
        sys.exit("libturbojpeg could not compress")
    data = ctypes.string_at(buffer, size.value)
    lib.tjFree(buffer)
    lib.tjDestroy(handle)
    return data


def tables():
    levels = embedded("EmbeddedLevels.cpp", "LevelsJSON")
    palettes = embedded("EmbeddedPalettes.cpp", "ColorPalettesJSON")
    # Normal, bonus and VIP rows, an unlock, an outline, a model canvas and the last row.
    some_levels = cut(levels, [1, 2, 3, 8, 21, 60, 179])
    some_palettes = cut(palettes, [1, 2, 20, 38, 60])
    write("level_table", "levels.json", levels)
    write("level_table", "some_levels.json", some_levels)
    write("palette_table", "palettes.json", palettes)
    write("palette_table", "some_palettes.json", some_palettes)
    write("sheet_table", "some_levels.json", some_levels)
    write("sheet_table", "some_palettes.json", some_palettes)
    write("sheet_table", "short_rows.json",
          '{"values": [["a", "b", "c"], ["1"], ["2", "#FF00FF", "0.5"], []]}\n')
    write("store_tables", "store_items.json", embedded("StoreTables.cpp", "StoreItemsJSON"))
    write("store_tables", "store_loops.json", embedded("StoreTables.cpp", "StoreLoopsJSON5"))
    for language in ("en", "de", "ja", "ru"):
        write("localization_table", f"{language}.json",
              (ROOT / "assets" / "Localization" / f"{language}.json").read_bytes())


def images():
    write("image_decode", "rgba.png", png(12, 9, 6))
    write("image_decode", "rgb_interlaced.png", png(9, 7, 2, interlace=1))
    write("image_decode", "grey.png", png(8, 8, 0))
    write("image_decode", "grey_alpha16.png", png(5, 4, 4, depth=16))
    write("image_decode", "palette.png",
          png(7, 5, 3, palette=[(255, 0, 0), (0, 200, 80), (20, 40, 250), (250, 250, 0)]))
    write("image_decode", "rgb420.jpg", jpeg(24, 16, 2))
    write("image_decode", "rgb444_progressive.jpg", jpeg(16, 16, 0, progressive=True))
    write("image_decode", "grey.jpg", jpeg(8, 12, 3, grey=True))


def store(game):
    """The preference store a headless level on a fresh data folder leaves."""
    with tempfile.TemporaryDirectory() as data:
        subprocess.run([game, "--headless", "--data-dir", data, "--services", "null",
                        "--autoplay", "1", "--seed", "7"], check=True, stdout=subprocess.DEVNULL)
        write("prefs", "played.sqlite", (Path(data) / "prefs.sqlite").read_bytes())
    with tempfile.TemporaryDirectory() as data:
        subprocess.run([game, "--headless", "--data-dir", data, "--services", "null",
                        "--frames", "1", "--set-pref", "StoreCredit=120",
                        "--set-pref", "UnlockedItems=\",floor1,bucket1\""],
                       check=True, stdout=subprocess.DEVNULL)
        write("prefs", "seeded.sqlite", (Path(data) / "prefs.sqlite").read_bytes())


def main():
    tables()
    images()
    if len(sys.argv) > 1:
        store(sys.argv[1])


if __name__ == "__main__":
    main()
