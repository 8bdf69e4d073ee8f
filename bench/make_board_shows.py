#!/usr/bin/env python3
"""Writes the shows the editor's slide board is measured on when a project opens.

    bench/make_board_shows.py OUTDIR

  photos_20/ZELBA.ZLB      20 sheets, each with its own entry: a progressive 8000 x 6000
                           JPEG (48 MP, a fractal landscape with grain, as a camera gives;
                           four different pictures, each stored under five names)
  one_entry_20/ZELBA.ZLB   20 sheets naming one JPEG entry of about 95 MB (noise at full
                           quality, 4:4:4)

Each show lies in a project folder of its own, as the editor keeps it. The pictures are
made once with ImageMagick (convert) and kept in OUTDIR/pictures.
"""

import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_hostile_shows import MAX_ENTRY, archive_bytes, show_head, sheet, write  # noqa: E402

SHEETS = 20
PHOTO_KINDS = 4


def run(*args):
    subprocess.run(list(args), check=True)


def made(path, *convert_args):
    if not os.path.exists(path):
        run("convert", *convert_args, "jpg:" + path + ".part")
        os.replace(path + ".part", path)
    with open(path, "rb") as f:
        return f.read()


def photo(pictures, kind):
    return made(os.path.join(pictures, "photo%d.jpg" % kind),
                "-size", "2000x1500", "-seed", str(kind + 1), "plasma:fractal",
                "-resize", "8000x6000!", "-attenuate", "0.7", "+noise", "Gaussian",
                "-sampling-factor", "2x2", "-interlace", "JPEG", "-quality", "91")


def huge_entry(pictures):
    picture = made(os.path.join(pictures, "noise.jpg"),
                   "-size", "8000x8000", "-seed", "7", "xc:gray", "-type", "TrueColor", "-attenuate", "4",
                   "+noise", "Uniform", "-sampling-factor", "1x1", "-quality", "100")
    if len(picture) > MAX_ENTRY:
        raise SystemExit("noise.jpg: %d bytes do not fit an entry; make it smaller" % len(picture))
    return picture


def project(outdir, name, entries, sheet_names):
    folder = os.path.join(outdir, name)
    os.makedirs(folder, exist_ok=True)
    text = show_head() + "".join(sheet(n, picture) for n, picture in enumerate(sheet_names))
    write(os.path.join(folder, "ZELBA.ZLB"),
          archive_bytes(entries + [("ZELBA.INI", text.encode("cp1252"))]))


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("outdir")
    args = parser.parse_args()
    pictures = os.path.join(args.outdir, "pictures")
    os.makedirs(pictures, exist_ok=True)

    photos = [photo(pictures, kind) for kind in range(PHOTO_KINDS)]
    names = ["PHOTO%02d.JPG" % n for n in range(SHEETS)]
    project(args.outdir, "photos_20",
            [(names[n], photos[n % PHOTO_KINDS]) for n in range(SHEETS)], names)

    project(args.outdir, "one_entry_20", [("NOISE.JPG", huge_entry(pictures))],
            ["NOISE.JPG"] * SHEETS)


if __name__ == "__main__":
    main()
