#!/usr/bin/env python3
"""pack-release.py PACKAGE_TXT OUT_DIR [--epoch SECONDS] [FOLDER...]

Writes the release zip that a cross tree's package/package.txt describes into OUT_DIR and
prints its path. The zip holds one folder (folder=) with the files listed (file=) and the
regular files of each FOLDER (the sample archive). The same files give the same bytes: the
entries are in name order and dated SECONDS (UTC; by default 1980-01-01, the earliest date a
zip can hold), with MS-DOS attributes and no extra fields, so neither the time of the build nor
the owner of the files gets in.
"""
import argparse
import os
import sys
import time
import zipfile

EARLIEST_ZIP_TIME = 315532800  # 1980-01-01 00:00:00 UTC


def read_package(path):
    folder, zip_name, files = None, None, []
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, _, value = line.rstrip("\n").partition("=")
            if key == "folder":
                folder = value
            elif key == "zip":
                zip_name = value
            elif key == "file":
                files.append(value)
    if not folder or not zip_name or not files:
        sys.exit(f"pack-release.py: {path} names no folder, zip or files")
    return folder, zip_name, files


def main():
    parser = argparse.ArgumentParser(description="Writes a release zip.")
    parser.add_argument("package_txt", help="package/package.txt of a cross tree")
    parser.add_argument("out_dir")
    parser.add_argument("folders", nargs="*", help="folders whose files join the zip")
    parser.add_argument("--epoch", type=int, default=EARLIEST_ZIP_TIME,
                        help="the date of every entry, in seconds since 1970 (UTC)")
    args = parser.parse_args()
    folder, zip_name, files = read_package(args.package_txt)
    extra = [os.path.join(d, name) for d in args.folders for name in os.listdir(d)
             if not name.startswith(".") and os.path.isfile(os.path.join(d, name))]

    entries = {}
    for path in files + extra:
        name = os.path.basename(path)
        if name in entries:
            sys.exit(f"pack-release.py: two files named {name}")
        entries[name] = path

    when = time.gmtime(max(args.epoch, EARLIEST_ZIP_TIME))[:6]

    def info(name, attributes):
        entry = zipfile.ZipInfo(f"{folder}/{name}", when)
        entry.create_system = 0  # MS-DOS attributes, no Unix owner or mode
        entry.external_attr = attributes
        return entry

    out = os.path.join(args.out_dir, zip_name)
    partial = out + ".partial"
    with zipfile.ZipFile(partial, "w") as z:
        z.writestr(info("", 0x10), b"", compress_type=zipfile.ZIP_STORED)  # the folder
        for name in sorted(entries):
            with open(entries[name], "rb") as f:
                data = f.read()
            z.writestr(info(name, 0), data, compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)
    os.replace(partial, out)
    print(out)


if __name__ == "__main__":
    main()
