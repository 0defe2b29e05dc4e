#!/usr/bin/env python3
"""Generates the game's sample asset tree from scratch: pictures, fonts, sounds, music, texts and
levels. Deterministic: two runs give byte-identical trees. Run through scripts/make-assets, which
installs what this needs."""
import argparse
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetgen import (animals, common, fonts, levels, music, props, readme, scenes, sheet,  # noqa: E402
                      sounds, texts, ui)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True, help="the tree to (re)create, e.g. assets")
    ap.add_argument("--sheet", help="contact sheet base name (PNG); mock screens go beside it")
    args = ap.parse_args()

    start = time.monotonic()
    root = os.path.abspath(args.out)
    if os.path.exists(root):
        shutil.rmtree(root)
    os.makedirs(root)
    out = common.Out(root)
    for step in (fonts, animals, props, ui, scenes, texts, levels, sounds, music):
        t0 = time.monotonic()
        step.generate(out)
        print("  %-8s %5.1f s" % (step.__name__.split(".")[-1], time.monotonic() - t0))
    readme.write(out)

    files = 0
    size = 0
    for dirpath, _, names in os.walk(root):
        for n in names:
            files += 1
            size += os.path.getsize(os.path.join(dirpath, n))
    print("assets: %d files, %.2f MB, %.1f s" % (files, size / 1e6, time.monotonic() - start))

    if args.sheet:
        written = sheet.write(root, args.sheet)
        print("contact sheets and mock screens: %s" % ", ".join(os.path.relpath(p) for p in written))


if __name__ == "__main__":
    main()
