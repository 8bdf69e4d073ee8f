#!/usr/bin/env python3
"""Writes crafted show archives that once made zlb and the player slow or hungry.

    bench/make_hostile_shows.py OUTDIR [--sizes 8,max]

Show descriptions (one archive each; SIZE: MB of the ZELBA.INI entry, or "max" for the
largest entry the format allows, 99,999,000 bytes):
  text_letters_SIZE.zlb   every sheet section opens with a run of one letter ("T"),
                          so each key is searched for through that run
  text_crs_SIZE.zlb       the keys of each sheet parted by bare CRs and followed by a
                          run of them, so the end of each value is searched through it
  text_ordinary_SIZE.zlb  the same size of ordinary text (words and spaces) after the keys
Pictures (all grey 8-bit JPEGs written here by hand, one grey level, no libraries):
  jpeg_many_scans.zlb         a 1448 x 1448 progressive picture with 100,000 scans on sheet 0
                              (1.3 MB: each scan ends all 32,761 blocks with one code)
  jpeg_many_scans_20.zlb      a 4096 x 4096 progressive picture with 201 scans, named by
                              all 20 sheets (within the limits, about a second a decode)
  jpeg_at_limits.zlb          the dearest progressive picture within the limits: 16,384 x
                              8,192 (256 MiB of coefficients) in 32 scans (64 Mi blocks)
  jpeg_huge_progressive.zlb   a 30,000 x 30,000 progressive picture (about 1.8 MB)
  jpeg_huge_baseline.zlb      the same size, baseline (one scan, decoded streaming)
The bare pictures are written beside them (*.jpg).
"""

import argparse
import os
import struct

MB = 1000 * 1000
# The format's largest entry: its stored size, the next multiple of 256 above the content,
# must stay below 100,000,000 bytes.
MAX_ENTRY = 99_999_000


# ---- show archive -------------------------------------------------------------------

def number_field(value):
    return b"%08d" % value


def archive_bytes(entries):
    """entries: list of (name, content bytes). Stored as the editor stores them."""
    out = bytearray()
    out += number_field(32) + b"00" + b" " * 6 + b"ZELBA___" + b"010007  "
    out += number_field(16) + number_field(len(entries))
    blocks = []
    for name, content in entries:
        stored = (len(content) // 256 + 1) * 256
        if stored >= 100_000_000:
            raise ValueError(f"{name}: {len(content)} bytes do not fit an entry")
        raw_name = name.upper().encode("cp1252")[:24].ljust(24, b"\0")
        out += number_field(48) + b"\0" * 8 + raw_name + number_field(stored)
        blocks.append(content + b"\0" * (stored - len(content)))
    for block in blocks:
        out += block
    return bytes(out)


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)
    print(f"{path}: {len(data):,} bytes")


# ---- show descriptions --------------------------------------------------------------

CRLF = "\r\n"


def show_head(extra_after_version=""):
    lines = [
        "", "[SHOW]", "VERSION=010007" + extra_after_version, "",
        "[WINDOW]", "WIDTH=320", "HEIGHT=240", "",
        "[BACKGROUND]", "COLOR=#102030", "",
        "[TERMINATION]", "AUTOEXIT=0", "LOOP=0",
    ]
    return CRLF.join(lines) + CRLF


def sheet_keys(picture, delay=100, separator=CRLF):
    keys = [f"IMAGE-FILE={picture}", "FADE_IN=NONE", "FADE_OUT=NONE", f"DELAY={delay}",
            "FADESPEED=0"]
    for m in range(20):
        t = f"TEXT{m:02d}_"
        keys += [t + "X=10", t + "Y=10", t + ("TEXT=hello" if m == 0 else "TEXT="),
                 t + "FONTNAME=ARIAL", t + "FONTSIZE=20", t + "FONTWEIGHT=BOLD",
                 t + "ITALIC=0", t + "UNDERLINE=0", t + "COLOR=#ffffff", t + "EFFECT=0",
                 t + "DELAY=0", t + "ANIMATION=NONE"]
    return separator.join(keys) + separator


def sheet(n, picture, before_keys="", after_keys="", separator=CRLF):
    return (CRLF + f"[SHEET{n:02d}]" + CRLF + before_keys + sheet_keys(picture, separator=separator)
            + after_keys)


def text_letters(total, picture):
    # 21 runs: one before the keys of each sheet, one more in the SHOW section.
    def build(per):
        filler = "T" * per + CRLF
        body = show_head() + "".join(sheet(n, picture, before_keys=filler) for n in range(20))
        return body
    base = len(build(0))
    per = max(0, (total - base) // 20)
    return build(per)


def text_crs(total, picture):
    # The keys of a sheet stand on one line, parted by bare CRs, and a run of CRs ends it:
    # each value then runs on to the line's end, through the run.
    def build(per):
        run = "\r" * per + CRLF
        return show_head() + "".join(sheet(n, picture, after_keys=run, separator="\r")
                                     for n in range(20))
    base = len(build(0))
    per = max(0, (total - base) // 20)
    return build(per)


WORDS = ("the quick brown fox jumps over a lazy dog while seven bright zebras "
         "quietly munch on juicy green leaves near the old river bank ").split()


def ordinary_filler(size):
    out = []
    length = 0
    i = 0
    while length < size:
        word = WORDS[i % len(WORDS)]
        out.append(word)
        length += len(word) + 1
        i += 1
        if i % 12 == 0:
            out.append(CRLF)
            length += 2
    return " ".join(out)[:size]


def text_ordinary(total, picture):
    def build(per):
        filler = ordinary_filler(per) + CRLF
        return show_head() + "".join(sheet(n, picture, after_keys=filler) for n in range(20))
    base = len(build(0))
    per = max(0, (total - base) // 20)
    return build(per)


# ---- JPEG, grey, written bit by bit -------------------------------------------------
# One component and a quantisation table of ones. The DC table has a single code "0"
# (difference 0), so every block is the middle grey; the AC table has 4-bit codes for the
# end-of-band runs (run classes 0 to 14), so one AC scan ends up to 32,767 blocks with one
# code, as a crafted file does to make each scan cheap to store and dear to decode.

def segment(marker, payload):
    return bytes([0xFF, marker]) + struct.pack(">H", len(payload) + 2) + payload


def dc_table():
    return bytes([0x00]) + bytes([1] + [0] * 15) + bytes([0])


def ac_table():
    # Baseline blocks use symbol 0x00 (end of block) too: run class 0 is that symbol.
    return bytes([0x10]) + bytes([0, 0, 0, 15] + [0] * 12) + bytes(r << 4 for r in range(15))


class Bits:
    def __init__(self):
        self.out = bytearray()
        self.value = 0
        self.count = 0

    def put(self, value, count):
        for i in range(count - 1, -1, -1):
            self.value = (self.value << 1) | ((value >> i) & 1)
            self.count += 1
            if self.count == 8:
                self._byte(self.value)
                self.value = 0
                self.count = 0

    def zeros(self, count):
        if self.count == 0 and count >= 8:
            self.out += bytes(count // 8)
            count %= 8
        self.put(0, count)

    def _byte(self, byte):
        self.out.append(byte)
        if byte == 0xFF:
            self.out.append(0)  # stuffing

    def finish(self):
        if self.count:
            self._byte((self.value << (8 - self.count)) | (0xFF >> self.count))
        return bytes(self.out)


def jpeg_head(width, height, progressive):
    sof = 0xC2 if progressive else 0xC0
    return (b"\xff\xd8"
            + segment(0xDB, b"\x00" + bytes([1] * 64))
            + segment(sof, struct.pack(">BHHB", 8, height, width, 1) + bytes([1, 0x11, 0]))
            + segment(0xC4, dc_table())
            + segment(0xC4, ac_table()))


def sos(ss, se):
    return segment(0xDA, bytes([1, 1, 0x00, ss, se, 0x00]))


def blocks(width, height):
    return ((width + 7) // 8) * ((height + 7) // 8)


def baseline_jpeg(width, height):
    # DC "0" and AC end-of-block "0000" for every block.
    bits = Bits()
    for _ in range(blocks(width, height)):
        bits.zeros(5)
    return jpeg_head(width, height, False) + sos(0, 63) + bits.finish() + b"\xff\xd9"


def end_of_band_runs(count):
    bits = Bits()
    while count > 0:
        run = min(count, 32767)
        r = run.bit_length() - 1
        bits.put(r, 4)
        bits.put(run - (1 << r), r)
        count -= run
    return bits.finish()


def progressive_jpeg(width, height, ac_scans):
    """A DC scan, then `ac_scans` AC scans that each end all blocks with end-of-band runs."""
    n = blocks(width, height)
    dc = Bits()
    dc.zeros(n)
    ac = sos(1, 63) + end_of_band_runs(n)
    return jpeg_head(width, height, True) + sos(0, 0) + dc.finish() + ac * ac_scans + b"\xff\xd9"


# ---- the set ------------------------------------------------------------------------

def show_with_picture(picture_name, picture, sheets=1):
    text = show_head() + "".join(sheet(n, picture_name) for n in range(sheets))
    return archive_bytes([(picture_name, picture), ("ZELBA.INI", text.encode("cp1252"))])


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("outdir")
    parser.add_argument("--sizes", default="8,max",
                        help="sizes in MB of the crafted show descriptions (max: 'max')")
    parser.add_argument("--only", choices=["text", "jpeg"], help="write only one kind")
    args = parser.parse_args()
    os.makedirs(args.outdir, exist_ok=True)
    picture = baseline_jpeg(64, 48)

    if args.only in (None, "text"):
        for size_text in args.sizes.split(","):
            size = MAX_ENTRY if size_text == "max" else int(size_text) * MB
            label = size_text
            for shape, build in (("letters", text_letters), ("crs", text_crs),
                                 ("ordinary", text_ordinary)):
                text = build(size, "GREY.JPG").encode("cp1252")[:MAX_ENTRY]
                write(os.path.join(args.outdir, f"text_{shape}_{label}.zlb"),
                      archive_bytes([("GREY.JPG", picture), ("ZELBA.INI", text)]))

    if args.only in (None, "jpeg"):
        many = progressive_jpeg(1448, 1448, 100_000)
        write(os.path.join(args.outdir, "jpeg_many_scans.jpg"), many)
        write(os.path.join(args.outdir, "jpeg_many_scans.zlb"), show_with_picture("SCANS.JPG", many))

        legal = progressive_jpeg(4096, 4096, 200)
        write(os.path.join(args.outdir, "jpeg_many_scans_20.jpg"), legal)
        write(os.path.join(args.outdir, "jpeg_many_scans_20.zlb"),
              show_with_picture("SCANS.JPG", legal, sheets=20))

        dearest = progressive_jpeg(16384, 8192, 31)
        write(os.path.join(args.outdir, "jpeg_at_limits.jpg"), dearest)
        write(os.path.join(args.outdir, "jpeg_at_limits.zlb"), show_with_picture("DEAR.JPG", dearest))

        huge = progressive_jpeg(30000, 30000, 0)
        write(os.path.join(args.outdir, "jpeg_huge_progressive.jpg"), huge)
        write(os.path.join(args.outdir, "jpeg_huge_progressive.zlb"), show_with_picture("HUGE.JPG", huge))

        flat = baseline_jpeg(30000, 30000)
        write(os.path.join(args.outdir, "jpeg_huge_baseline.jpg"), flat)
        write(os.path.join(args.outdir, "jpeg_huge_baseline.zlb"), show_with_picture("HUGE.JPG", flat))


if __name__ == "__main__":
    main()
