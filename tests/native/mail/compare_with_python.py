#!/usr/bin/env python3
"""compare_with_python.py MAIL_DUMP MBOX: the importer's decoding of every message against
Python's email package (python_reference.py). Prints how many messages agree; fails on a
difference that is not listed below with its reason, and on a listed one that went away."""
import subprocess
import sys

import python_reference

# Message number: why Python reads it differently. Each entry was looked at by hand.
KNOWN = {
}


def dump_records(dump_exe, mbox):
    out = subprocess.run([dump_exe, mbox], check=True, stdout=subprocess.PIPE).stdout
    records = []
    for chunk in out.split(b'=====MESSAGE ')[1:]:
        head, _, rest = chunk.partition(b'=====\n')
        fields, _, body = rest.partition(b'\n\n')
        lines = fields.split(b'\n')
        values = [line.split(b': ', 1)[1] if b': ' in line else b'' for line in lines]
        records.append(tuple(values[:4]) + (body,))
    return records


def first_difference(a, b):
    names = ['subject', 'author', 'address', 'date', 'body']
    for name, x, y in zip(names, a, b):
        if x != y:
            if name == 'body':
                xl, yl = x.split(b'\n'), y.split(b'\n')
                for i, (p, q) in enumerate(zip(xl, yl)):
                    if p != q:
                        return 'body line %d: importer %r, python %r' % (i + 1, p, q)
                return 'body length: importer %d lines, python %d lines' % (len(xl), len(yl))
            return '%s: importer %r, python %r' % (name, x, y)
    return None


def main():
    dump_exe, mbox = sys.argv[1], sys.argv[2]
    ours = dump_records(dump_exe, mbox)
    theirs = list(python_reference.decode_mbox(mbox))
    if len(ours) != len(theirs):
        print('message count: importer %d, python %d' % (len(ours), len(theirs)))
        return 1
    agree, failures = 0, 0
    for i, (a, b) in enumerate(zip(ours, theirs)):
        diff = first_difference(a, b)
        if diff is None:
            agree += 1
            if i in KNOWN:
                print('message %d agrees now; remove it from KNOWN' % i)
                failures += 1
        elif i in KNOWN:
            print('message %d differs as known (%s): %s' % (i, KNOWN[i], diff))
        else:
            print('message %d differs: %s' % (i, diff))
            failures += 1
    print('%d of %d messages agree with Python' % (agree, len(ours)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
