#!/usr/bin/env python3
"""Writes a long Hopstone game file, for measuring how the program loads one.

    bench/long_game_file.py FILE [--records N] [--megabytes M] [--present FRACTION]

Every record is a sound one: the opening position's image, a two-square path, a time and an
ended turn, so the file holds 38 bytes per record. --megabytes picks the count that fills that
many MiB (100 gives 2 759 410 records). --present 0.5 writes the count but only half of the
records, a file cut off inside them, which the program must refuse.
"""
import argparse
import struct
import sys

TITLE = b"Hopstone[3]"
# Turn (Red to move), Red's men, White's men, kings, no capture in progress.
IMAGE = struct.pack("<BIIII", 2, 0x00000FFF, 0xFFF00000, 0, 0)
RECORD_SIZE = 4 + len(IMAGE) + 4 + 2 * 4 + 4 + 1
FIXED_SIZE = 4 + len(TITLE) + len(IMAGE) + 4 + 4 + 1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("file")
    parser.add_argument("--records", type=int)
    parser.add_argument("--megabytes", type=float, default=100)
    parser.add_argument("--present", type=float, default=1.0)
    args = parser.parse_args()
    count = args.records
    if count is None:
        count = int((args.megabytes * 1024 * 1024 - FIXED_SIZE) // RECORD_SIZE)
    present = int(count * args.present)

    # Path squares 8 and 12 alternate with 12 and 8, so the moves read differently.
    records = [
        struct.pack("<i", len(IMAGE)) + IMAGE + struct.pack("<iiiIB", 2, a, b, 1000, 1)
        for a, b in ((8, 12), (12, 8))
    ]
    with open(args.file, "wb") as out:
        out.write(struct.pack("<i", len(TITLE)) + TITLE + IMAGE + struct.pack("<i", count))
        block = (records[0] + records[1]) * 4096
        written = 0
        while present - written >= 8192:
            out.write(block)
            written += 8192
        for i in range(written, present):
            out.write(records[i % 2])
        if present == count:
            out.write(struct.pack("<iB", count, 0))
    print(f"{args.file}: {present} of {count} records", file=sys.stderr)


if __name__ == "__main__":
    main()
