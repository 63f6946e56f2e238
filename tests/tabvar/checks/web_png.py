"""A small PNG reader and writer for the browser checks and the README
pictures: 8-bit RGB or RGBA images without interlacing, which is what
Chromium's screenshots are."""

import struct
import zlib


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    """(width, height, rows): each row a bytes object of RGB(A) pixels,
    with the number of channels as the fourth item."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError(f"{path}: PNG of depth {depth}, colour type {colour}, "
                         f"interlace {interlace} not supported")
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                line[i] = (line[i] + _paeth(left, up, up_left)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, rows, channels


def pixels(image, box):
    """The (r, g, b) pixels of image inside box = (left, top, width, height)."""
    width, height, rows, channels = image
    left, top, box_width, box_height = (int(round(v)) for v in box)
    for y in range(max(0, top), min(height, top + box_height)):
        row = rows[y]
        for x in range(max(0, left), min(width, left + box_width)):
            yield row[x * channels], row[x * channels + 1], row[x * channels + 2]


def crop(image, box):
    """The part of image inside box = (left, top, width, height), clipped
    to the image, as an image of the same kind."""
    width, height, rows, channels = image
    left, top, box_width, box_height = (int(round(v)) for v in box)
    left, top = max(0, left), max(0, top)
    right, bottom = min(width, left + box_width), min(height, top + box_height)
    cropped = [row[left * channels:right * channels] for row in rows[top:bottom]]
    return right - left, bottom - top, cropped, channels


def write_png(path, image):
    """Writes image as an 8-bit RGB(A) PNG without filtering."""
    width, height, rows, channels = image

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 2 if channels == 3 else 6, 0, 0, 0)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
