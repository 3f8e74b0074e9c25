#!/usr/bin/env python3
"""Makes src/gfx/font_glyphs.inc, the glyph shapes of the three built-in fonts.

The shapes come from the public-domain "misc-fixed" 7x13 bold bitmap font of
the X.Org fonts (Debian package xfonts-base, file 7x13B.pcf.gz). Each glyph is
trimmed to its ink, placed on the game's text cell (capitals on rows 4-12,
baseline under row 12), given a one-pixel outline on all sides and a spacing
column on the right (a few letters that the bold shapes blur into others are
drawn by hand, see REDRAWN), and its fill pixels are classed for shading:
    '.' transparent   '#' outline   'o' fill   'r' fill on an inner (right)
    edge   'l' fill on a lower edge
The colours are chosen per font by the C++ side (src/gfx/fonts.cpp).

Usage: tools/make_font_glyphs.py [path/to/7x13B.pcf.gz] > src/gfx/font_glyphs.inc
"""
import gzip
import struct
import sys

PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8


def read_pcf(path):
    data = gzip.open(path).read() if path.endswith('.gz') else open(path, 'rb').read()
    assert data[:4] == b'\x01fcp', 'not a PCF font'
    count = struct.unpack_from('<I', data, 4)[0]
    tables = {}
    for i in range(count):
        kind, fmt, size, offset = struct.unpack_from('<IIII', data, 8 + 16 * i)
        tables[kind] = (fmt, offset)

    def begin(kind):
        fmt0, offset = tables[kind]
        fmt = struct.unpack_from('<I', data, offset)[0]
        return fmt, offset + 4, '>' if fmt & 4 else '<'

    fmt, pos, e = begin(PCF_METRICS)
    metrics = []
    if fmt & 0x100:
        n = struct.unpack_from(e + 'H', data, pos)[0]
        pos += 2
        for i in range(n):
            l, r, w, a, d = struct.unpack_from('5B', data, pos + 5 * i)
            metrics.append((l - 0x80, r - 0x80, w - 0x80, a - 0x80, d - 0x80))
    else:
        n = struct.unpack_from(e + 'I', data, pos)[0]
        pos += 4
        for i in range(n):
            metrics.append(struct.unpack_from(e + '5h', data, pos + 12 * i))

    fmt, pos, e = begin(PCF_BITMAPS)
    n = struct.unpack_from(e + 'I', data, pos)[0]
    offsets = struct.unpack_from(e + '%dI' % n, data, pos + 4)
    pos += 4 + 4 * n + 16
    pad = 1 << (fmt & 3)
    msb_bits = bool(fmt & 8)

    fmt, epos, e = begin(PCF_BDF_ENCODINGS)
    min2, max2, min1, max1, default = struct.unpack_from(e + '5H', data, epos)
    cols = max2 - min2 + 1
    rows = max1 - min1 + 1
    idx = struct.unpack_from(e + '%dH' % (cols * rows), data, epos + 10)

    def glyph(code):
        hi, lo = code >> 8, code & 0xFF
        if not (min1 <= hi <= max1 and min2 <= lo <= max2):
            return None
        g = idx[(hi - min1) * cols + (lo - min2)]
        if g == 0xFFFF:
            return None
        left, right, width, ascent, descent = metrics[g]
        stride = ((right - left + 7) // 8 + pad - 1) // pad * pad
        base = pos + offsets[g]
        ink = set()
        for y in range(ascent + descent):
            for x in range(right - left):
                byte = data[base + y * stride + x // 8]
                bit = (byte >> (7 - x % 8)) & 1 if msb_bits else (byte >> (x % 8)) & 1
                if bit:
                    ink.add((left + x, y - ascent))  # y relative to the baseline
        return ink

    return glyph


# Code page 866 codes with glyphs, and the characters drawn for them.
def glyph_set():
    chars = {c: chr(c) for c in range(33, 127)}
    for c in range(128, 176):
        chars[c] = bytes([c]).decode('cp866')
    for c in range(224, 242):  # р-я, Ё and ё
        chars[c] = bytes([c]).decode('cp866')
    for c in (196, 214, 220, 223, 246, 252):  # Ä Ö Ü ß ö ü at their ISO 8859-1 codes
        chars[c] = bytes([c]).decode('latin-1')
    return chars


BASELINE_ROW = 13  # the row just under the baseline: capitals end on row 12

# Letters whose bold shapes read as another letter at the game's size: the
# emboldening fills the middle of the small m until it is the small n, and
# leaves the bar of the small reversed e one pixel longer than the notch of
# the small ze. They are drawn here instead, rows from the top, the last row
# on the baseline.
REDRAWN = {
    'м': ['XX...XX',
          'XXX.XXX',
          'XX.X.XX',
          'XX...XX',
          'XX...XX',
          'XX...XX'],
    'э': ['.XXXX.',
          'XX..XX',
          '.XXXXX',
          '....XX',
          'XX..XX',
          '.XXXX.'],
}


def drawn_ink(rows):
    """Ink from rows drawn above the baseline."""
    return {(x, y - len(rows)) for y, row in enumerate(rows) for x, c in enumerate(row) if c == 'X'}


def with_umlaut(base_ink):
    """A capital with two 2 x 2 dots over its outer stems on rows 1 and 2."""
    xs = [x for x, _ in base_ink]
    x0, x1 = min(xs), max(xs)
    dots = {(x, y) for x in (x0, x0 + 1, x1 - 1, x1) for y in (1 - BASELINE_ROW, 2 - BASELINE_ROW)}
    return set(base_ink) | dots


def raised_to(ink, lowest_row):
    """The ink moved up so that its lowest row is `lowest_row` of the cell."""
    shift = max(y for _, y in ink) + BASELINE_ROW - lowest_row
    return {(x, y - shift) for x, y in ink}


def lengthened(ink):
    """A bracket made two rows longer (a row near its top and one near its
    bottom repeated), so that it reaches below the baseline."""
    top = min(y for _, y in ink)
    bottom = max(y for _, y in ink)
    upper, lower = top + 2, bottom - 2
    out = set()
    for x, y in ink:
        shift = (1 if y > upper else 0) + (1 if y > lower else 0)
        out.add((x, y + shift))
        if y == upper:
            out.add((x, y + 1))
        if y == lower:
            out.add((x, y + 2))
    return out


def make_glyph(ink):
    xs = [x for x, _ in ink]
    x0 = min(xs)
    cells = {(x - x0 + 1, y + BASELINE_ROW) for x, y in ink}
    ink_width = max(xs) - x0 + 1
    width = max(5, ink_width + 3)
    outline = set()
    for (x, y) in cells:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if (x + dx, y + dy) not in cells:
                    outline.add((x + dx, y + dy))
    assert min(y for _, y in outline) >= 0, 'glyph reaches above the cell'
    height = max(y for _, y in outline) + 1
    rows = []
    for y in range(height):
        row = ''
        for x in range(width):
            if (x, y) in cells:
                if (x, y + 1) not in cells:
                    row += 'l'
                elif (x + 1, y) not in cells:
                    row += 'r'
                else:
                    row += 'o'
            elif (x, y) in outline:
                row += '#'
            else:
                row += '.'
        rows.append(row)
    return width, height, rows


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else '/usr/share/fonts/X11/misc/7x13B.pcf.gz'
    glyph = read_pcf(path)
    out = sys.stdout
    out.write('// Generated by tools/make_font_glyphs.py from the public-domain misc-fixed\n')
    out.write('// 7x13 bold font (see FONT-LICENSE). Do not edit by hand.\n')
    out.write('// {code page 866 code, width, height, rows}: . clear, # outline,\n')
    out.write('// o fill, r fill on an inner edge, l fill on a lower edge.\n')
    for code, ch in sorted(glyph_set().items()):
        if ch in REDRAWN:
            ink = drawn_ink(REDRAWN[ch])
        elif ch in 'ÄÖÜЁ':
            # The capitals keep their full height, dots above them.
            ink = with_umlaut(glyph(ord({'Ä': 'A', 'Ö': 'O', 'Ü': 'U', 'Ё': 'Е'}[ch])))
        elif ch == '_':
            # The underscore ends above the baseline like the other low signs.
            ink = raised_to(glyph(ord(ch)), 10)
        elif ch == '*':
            ink = raised_to(glyph(ord(ch)), 10)
        elif ch in '()[]{}':
            ink = lengthened(glyph(ord(ch)))
        else:
            ink = glyph(ord(ch))
        assert ink, 'no glyph for %r' % ch
        width, height, rows = make_glyph(ink)
        out.write('{%d, %d, %d,  // U+%04X\n' % (code, width, height, ord(ch)))
        for row in rows:
            out.write('    "%s"\n' % row)
        out.write('},\n')


if __name__ == '__main__':
    main()
