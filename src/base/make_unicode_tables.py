#!/usr/bin/env python3
"""Writes unicode_tables.inc beside this script: case folding, word characters and cell widths.

Run once when the tables need to change (they follow the Unicode version of the Python that
runs it); the output is committed so that every build, native or Windows, folds and measures
text alike, whatever the system's own tables say.

- Simple case folding (one code point to one, CaseFolding.txt statuses C and S): Python's
  casefold() where it gives one character, else lower() where that gives one (the S entries
  such as U+1E9E to U+00DF), else the character itself (U+0130 has only a Turkic or a full
  folding).
- Word characters: letters, marks and numbers (general categories L, M and N).
- Cells in a fixed-pitch grid: 0 for combining marks (Mn, Me) and format characters (Cf, such
  as the zero-width joiner), 2 for East Asian Wide and Fullwidth characters, 1 for the rest.
"""
import os
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
MAX = 0x110000


def simple_fold(cp):
    ch = chr(cp)
    for form in (ch.casefold(), ch.lower()):
        if len(form) == 1:
            return ord(form)
    return cp


def is_word(cp):
    return unicodedata.category(chr(cp))[0] in 'LMN'


def cells(cp):
    ch = chr(cp)
    cat = unicodedata.category(ch)
    if cat in ('Mn', 'Me', 'Cf'):
        return 0
    if unicodedata.east_asian_width(ch) in ('W', 'F'):
        return 2
    return 1


def ranges(pred):
    """[first, last] runs of code points from 0x80 up for which pred holds."""
    out = []
    start = None
    for cp in range(0x80, MAX):
        if 0xD800 <= cp <= 0xDFFF:
            ok = False
        else:
            ok = pred(cp)
        if ok and start is None:
            start = cp
        elif not ok and start is not None:
            out.append((start, cp - 1))
            start = None
    if start is not None:
        out.append((start, MAX - 1))
    return out


def fold_runs():
    """Runs (first, last, delta, stride): cp in [first, last] with (cp - first) % stride == 0
    folds to cp + delta; the other code points of the run fold to themselves."""
    pairs = [(cp, simple_fold(cp)) for cp in range(0x80, MAX)
             if not 0xD800 <= cp <= 0xDFFF and simple_fold(cp) != cp]
    runs = []
    for cp, f in pairs:
        delta = f - cp
        if runs:
            first, last, d, stride = runs[-1]
            if d == delta and stride in (0, cp - last) and cp - last in (1, 2):
                runs[-1] = (first, cp, d, cp - last)
                continue
        runs.append((cp, cp, delta, 0))
    return [(a, b, d, s or 1) for a, b, d, s in runs]


def main():
    lines = ['// Made by make_unicode_tables.py from Unicode %s; do not edit.'
             % unicodedata.unidata_version, '']
    lines.append('// Simple case folding above ASCII: {first, last, delta, stride}.')
    lines.append('constexpr FoldRun kFoldRuns[] = {')
    for a, b, d, s in fold_runs():
        lines.append('    {0x%04X, 0x%04X, %d, %d},' % (a, b, d, s))
    lines.append('};')
    lines.append('')
    range_tables = [
        ('Letters, marks and numbers above ASCII', 'kWordRanges', is_word),
        ('Characters that take no cell', 'kZeroCellRanges', lambda cp: cells(cp) == 0),
        ('Characters that take two cells', 'kWideRanges', lambda cp: cells(cp) == 2),
    ]
    for i, (what, name, pred) in enumerate(range_tables):
        if i:
            lines.append('')
        lines.append('// %s: {first, last}.' % what)
        lines.append('constexpr CodeRange %s[] = {' % name)
        for a, b in ranges(pred):
            lines.append('    {0x%04X, 0x%04X},' % (a, b))
        lines.append('};')
    with open(os.path.join(HERE, 'unicode_tables.inc'), 'w', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
