"""A resistor drawn as a PNG, as large as a test needs, for the checks that
hand the program a picture through another program."""
import struct
import zlib


def drawn_resistor_png(scale):
    """A PNG of a resistor drawn as the photo view's tests draw it (800 × 500:
    a pale table, a lead across, a beige body with yellow, violet, red and gold
    bands), every pixel `scale` times over. Made row by row: a few kinds of row
    repeated, so a large one costs little to make."""
    table, lead, body = (0xE8, 0xEA, 0xEC), (0x90, 0x90, 0x98), (0xD2, 0xB4, 0x8B)
    bands = [(260, (0xE0, 0xC8, 0x40)), (320, (0x84, 0x88, 0xFC)), (380, (0xA0, 0x44, 0x54)), (520, (0xB4, 0x90, 0x60))]

    def row(y):
        pixels = []
        for x in range(800):
            colour = table
            if 247 <= y < 253 and 60 <= x < 740:
                colour = lead
            if 190 <= y < 310 and 200 <= x < 600:
                colour = body
                for left, paint in bands:
                    if left <= x < left + 26:
                        colour = paint
            pixels.append(bytes(colour) * scale)
        return b"\x00" + b"".join(pixels)

    packer = zlib.compressobj(6)
    rows = {}
    idat = []
    for y in range(500):
        kind = (247 <= y < 253, 190 <= y < 310)
        if kind not in rows:
            rows[kind] = row(y)
        idat += [packer.compress(rows[kind]) for _ in range(scale)]
    idat = b"".join(idat) + packer.flush()

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", 800 * scale, 500 * scale, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", idat) + chunk(b"IEND", b"")
