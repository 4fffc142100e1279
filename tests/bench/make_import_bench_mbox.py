#!/usr/bin/env python3
"""make_import_bench_mbox.py OUT [MB]: an mbox of about MB megabytes (default 100) made of
copies of tests/data/mail/batman-700.mbox, each copy's Message-IDs rewritten so that no
message is a duplicate of another."""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE = os.path.join(HERE, '..', 'data', 'mail', 'batman-700.mbox')


def main():
    out_path = sys.argv[1]
    target = int(sys.argv[2] if len(sys.argv) > 2 else 100) * 1024 * 1024
    sample = open(SAMPLE, 'rb').read()
    pattern = re.compile(rb'(?im)^(Message-ID:\s*<)')
    written, copy = 0, 0
    with open(out_path, 'wb') as out:
        while written < target:
            data = pattern.sub(rb'\1copy%d.' % copy, sample)
            out.write(data)
            written += len(data)
            copy += 1
    print('%s: %d copies, %.1f MB' % (out_path, copy, written / 1048576))


if __name__ == '__main__':
    main()
