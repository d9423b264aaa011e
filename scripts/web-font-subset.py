#!/usr/bin/python3
"""Cuts the Chinese UI font down to the characters the game can show, for the browser build.

Usage: web-font-subset.py FONT OUT SOURCE_FOLDER...

Keeps the UI atlas's base set (ASCII, Latin-1, CJK punctuation, full-width forms and a few
marks) and every character that appears in the game's sources and data files, which is where
all its texts live. Prints how many characters the cut keeps and the sizes before and after.
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

BASE = (list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)) + list(range(0x3000, 0x3040)) +
        list(range(0xFF01, 0xFF5F)) + [0x2026, 0x2014, 0x201C, 0x201D, 0x00D7, 0xFFFD])
TEXT_FILES = ('.cpp', '.h', '.json')


def used_characters(folders):
    found = set()
    for folder in folders:
        for root, _, files in os.walk(folder):
            for name in files:
                if name.endswith(TEXT_FILES):
                    with open(os.path.join(root, name), encoding='utf-8', errors='replace') as f:
                        found.update(ord(c) for c in f.read() if ord(c) > 0x7E)
    return found


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    font_path, out_path, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    wanted = set(BASE) | used_characters(folders)
    options = subset.Options()
    options.font_number = 0
    options.hinting = False
    options.desubroutinize = True
    options.layout_features = []
    options.name_IDs = ['*']
    options.notdef_outline = True
    font = TTFont(font_path, fontNumber=0, lazy=False)
    kept = wanted & set(font.getBestCmap())
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(kept))
    subsetter.subset(font)
    font.save(out_path)
    print(f'font: {len(kept)} characters of {len(wanted)} wanted, '
          f'{os.path.getsize(font_path) // 1024} KiB -> {os.path.getsize(out_path) // 1024} KiB')


if __name__ == '__main__':
    main()
