#!/usr/bin/env python3
"""make_import_bench_mbox.py OUT [MB] [--messages N] [--maildir DIR]: an mbox of about MB
megabytes (default 100), or of N messages, made of copies of tests/data/mail/batman-700.mbox,
each copy's Message-IDs rewritten so that no message is a duplicate of another. With --maildir
the same messages are also written as a Maildir (DIR/cur, one file a message, DIR/new and
DIR/tmp empty), for the mail indexers that read one."""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE = os.path.join(HERE, '..', 'data', 'mail', 'batman-700.mbox')


def split_mbox(data):
    """The messages of an mbox, each with its From_ line."""
    starts = [0] + [m.start() + 1 for m in re.finditer(rb'\nFrom ', data)]
    return [data[a:b] for a, b in zip(starts, starts[1:] + [len(data)])]


def main():
    args = sys.argv[1:]
    messages, maildir = None, None
    if '--messages' in args:
        i = args.index('--messages')
        messages = int(args[i + 1])
        del args[i:i + 2]
    if '--maildir' in args:
        i = args.index('--maildir')
        maildir = args[i + 1]
        del args[i:i + 2]
    out_path = args[0]
    target = int(args[1] if len(args) > 1 else 100) * 1024 * 1024
    sample = open(SAMPLE, 'rb').read()
    pattern = re.compile(rb'(?im)^(Message-ID:\s*<)')
    if maildir:
        for sub in ('cur', 'new', 'tmp'):
            os.makedirs(os.path.join(maildir, sub), exist_ok=True)
    written, copy, count = 0, 0, 0
    with open(out_path, 'wb') as out:
        while (count < messages) if messages is not None else (written < target):
            data = pattern.sub(rb'\1copy%d.' % copy, sample)
            if messages is not None or maildir:
                parts = split_mbox(data)
                if messages is not None:
                    parts = parts[:messages - count]
                data = b''.join(parts)
                if maildir:
                    for part in parts:
                        body = part.split(b'\n', 1)[1] if part.startswith(b'From ') else part
                        name = '%d.%d.sorvane:2,S' % (copy, count)
                        with open(os.path.join(maildir, 'cur', name), 'wb') as f:
                            f.write(body)
                        count += 1
                else:
                    count += len(parts)
            out.write(data)
            written += len(data)
            copy += 1
    print('%s: %d copies, %.1f MB' % (out_path, copy, written / 1048576))


if __name__ == '__main__':
    main()
