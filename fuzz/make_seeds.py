#!/usr/bin/env python3
"""Cuts small seeds from the localization table for the fuzzers that read it.

  make_seeds.py fuzz_csv  TABLE OUT   tables of the header and a few rows each
  make_seeds.py fuzz_text TABLE OUT   single cells, each after a byte naming its language column
                                      (fuzz_text.cpp: its low four bits pick the column, the rest the size and wrap)
"""
import csv
import io
import os
import sys


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("fuzz_csv", "fuzz_text"):
        sys.exit(__doc__)
    name, table, out = sys.argv[1:]
    with open(table, encoding="utf-8-sig", newline="") as f:
        rows = list(csv.reader(f))
    header, body = rows[0], rows[1:]
    if name == "fuzz_csv":
        for i in range(0, len(body), 40):
            buf = io.StringIO()
            w = csv.writer(buf, lineterminator="\r\n")
            w.writerow(header)
            w.writerows(body[i:i + 8])
            with open(os.path.join(out, "table_%03d.csv" % (i // 40)), "wb") as f:
                f.write(b"\xef\xbb\xbf" + buf.getvalue().encode("utf-8"))
    else:
        # Every 25th row in every language; the first byte also varies the size and the wrap.
        for col in range(1, len(header)):
            for i in range(0, len(body), 25):
                cell = body[i][col] if col < len(body[i]) else ""
                flags = ((i // 25) % 16) << 4
                path = os.path.join(out, "cell_%02d_%03d.txt" % (col, i))
                with open(path, "wb") as f:
                    f.write(bytes([(col - 1) | flags]) + cell.encode("utf-8"))


if __name__ == "__main__":
    main()
