#!/usr/bin/python3
"""Makes the texture samples in this folder and, beside each, the pixels it
should load as (<sample>.expected.png), read by independent readers.

Run from anywhere with Debian's python3 and its packages python3-pil,
imagemagick and libnvtt-bin (nvcompress); none of them is needed to run the
tests, which read only the files this writes.

The samples are one 20 x 14 picture (flat blocks on the left, for the
run-length packets; gradients and a varying alpha on the right) in each kind:

- TGA files are written here byte by byte after the format's definition
  (header, optional id field, colour map, plain or run-length pixels, either
  origin), since neither reader writes 16-bit pixels or 15- and 16-bit maps.
- CMYK JPEGs come from PIL (CMYK, with Adobe's marker and its inverted
  values) and ImageMagick (YCCK); one has Adobe's marker cut out, so its
  values read as plain ink amounts.
- DXT surfaces come from ImageMagick (DXT3, DXT5) and nvcompress (DXT1, with
  and without its one-bit alpha), uncompressed surfaces from PIL (24 and 32
  bits) and from here (other channel orders, 16 bits).

The expected pixels are PIL's reading of the sample. Where PIL cannot read a
kind (32-bit colour maps, 16-bit DDS surfaces), misreads it (see
MISREAD_BY_PIL) or drops its alpha (16-bit TGA pixels whose attribute bits
give them an alpha bit), ImageMagick's reading is used; where both read a
sample, their colours and alpha must agree. The one kind ImageMagick misreads
(MISREAD_BY_MAGICK) has PIL's reading alone. Both readers widen a 5-bit
level v to v * 255 / 31 rounded down. For the CMYK JPEG
without Adobe's marker the expected colours are worked out here from PIL's
reading of the ink amounts: each of red, green and blue is
(255 - ink) * (255 - black) / 255, rounded.
"""

import io
import os
import struct
import subprocess
import sys
import tempfile

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 20, 14


def source_pixel(x, y):
    """The picture: R, G, B, A."""
    if x < 8:
        blocks = {
            (True, True): (220, 30, 30),
            (False, True): (30, 200, 60),
            (True, False): (40, 60, 220),
            (False, False): (250, 240, 40),
        }
        return blocks[(x < 4, y < 7)] + (255,)
    u = x - 8
    return (40 + u * 18, 20 + y * 17, 200 - u * 12 + y * 3, 60 + u * 15 + y * 2)


def source_image(with_alpha=True):
    image = Image.new("RGBA", (WIDTH, HEIGHT))
    image.putdata([source_pixel(x, y) for y in range(HEIGHT) for x in range(WIDTH)])
    return image if with_alpha else image.convert("RGB")


def five_bit(pixel):
    r, g, b, a = pixel
    return (r >> 3, g >> 3, b >> 3, a >= 128)


def word16(pixel, alpha_bit):
    """A 1-5-5-5 pixel; the top bit is set from the alpha even where the
    header says it means nothing, so that a reader honouring it there shows."""
    r, g, b, opaque = five_bit(pixel)
    return struct.pack("<H", (r << 10) | (g << 5) | b | (0x8000 if opaque or not alpha_bit else 0))


# TGA ------------------------------------------------------------------------

def rle_packets(pixels):
    """Run-length packets over a list of equally long pixel byte strings."""
    out = bytearray()
    i, n = 0, len(pixels)
    while i < n:
        run = 1
        while i + run < n and run < 128 and pixels[i + run] == pixels[i]:
            run += 1
        if run >= 2:
            out += bytes([0x80 | (run - 1)]) + pixels[i]
            i += run
            continue
        j = i + 1
        while j < n and j - i < 128 and not (j + 1 < n and pixels[j] == pixels[j + 1]):
            j += 1
        out += bytes([j - i - 1]) + b"".join(pixels[i:j])
        i = j
    return bytes(out)


def write_tga(name, image_type, depth, encode, descriptor=0, colour_map=None, map_first=0, map_bits=0,
              ident=b"", rle_by_row=True):
    """encode(x, y) gives a pixel's bytes; colour_map is a list of entry bytes."""
    top = descriptor & 0x20
    rows = [[encode(x, y) for x in range(WIDTH)] for y in (range(HEIGHT) if top else reversed(range(HEIGHT)))]
    if image_type & 8:
        if rle_by_row:
            data = b"".join(rle_packets(row) for row in rows)
        else:
            data = rle_packets([p for row in rows for p in row])
    else:
        data = b"".join(b"".join(row) for row in rows)
    header = struct.pack("<BBBHHBHHHHBB", len(ident), 1 if colour_map else 0, image_type, map_first,
                         len(colour_map) if colour_map else 0, map_bits, 0, 0, WIDTH, HEIGHT, depth, descriptor)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(header + ident + b"".join(colour_map or []) + data)
    return name


def grey_tgas():
    grey = source_image(False).convert("L")
    encode = lambda x, y: bytes([grey.getpixel((x, y))])
    return [write_tga("tga-grey-bottom.tga", 3, 8, encode),
            write_tga("tga-grey-rle-top.tga", 11, 8, encode, descriptor=0x20)]


def mapped_tga(name, image_type, map_bits, entry, key, descriptor=0, map_first=0, ident=b"", rle_by_row=True):
    """Colour-mapped: every distinct colour of the picture (after `key`) once
    in the map, whose first entry is numbered map_first."""
    colours = []
    index = {}
    for y in range(HEIGHT):
        for x in range(WIDTH):
            k = key(source_pixel(x, y))
            if k not in index:
                index[k] = len(colours)
                colours.append(k)
    assert len(colours) + map_first <= 256
    return write_tga(name, image_type, 8, lambda x, y: bytes([index[key(source_pixel(x, y))] + map_first]),
                     descriptor, [entry(c) for c in colours], map_first, map_bits, ident, rle_by_row)


def mapped_tgas():
    bgr = lambda c: bytes([c[2], c[1], c[0]])
    bgra = lambda c: bytes([c[2], c[1], c[0], c[3]])
    opaque = lambda p: p[:3]
    packed = lambda c: struct.pack("<H", (c[0] << 10) | (c[1] << 5) | c[2] | 0x8000)
    quantised = lambda p: five_bit(p)[:3]
    return [
        mapped_tga("tga-map24-bottom.tga", 1, 24, bgr, opaque, ident=b"Orbel sample"),
        mapped_tga("tga-map24-rle-top.tga", 9, 24, bgr, opaque, descriptor=0x20, map_first=5, rle_by_row=False),
        mapped_tga("tga-map32-top.tga", 1, 32, bgra, lambda p: p, descriptor=0x28),
        mapped_tga("tga-map16-rle-bottom.tga", 9, 16, packed, quantised),
        mapped_tga("tga-map15-top.tga", 1, 15, packed, quantised, descriptor=0x20),
    ]


def sixteen_bit_tgas():
    plain = lambda x, y: word16(source_pixel(x, y), False)
    alpha = lambda x, y: word16(source_pixel(x, y), True)
    return [
        write_tga("tga-rgb16-bottom.tga", 2, 16, alpha),  # alpha bits in the data, none in the header
        write_tga("tga-rgb16-rle-top.tga", 10, 16, plain, descriptor=0x20),
        write_tga("tga-rgb16-alpha-top.tga", 2, 16, alpha, descriptor=0x21),
        write_tga("tga-rgb16-alpha-rle-bottom.tga", 10, 16, alpha, descriptor=0x01),
    ]


# JPEG -----------------------------------------------------------------------

def cmyk_image():
    image = Image.new("CMYK", (WIDTH, HEIGHT))
    image.putdata([(x * 12, 255 - y * 18, (x * 7 + y * 11) % 256, (x + y) * 6) for y in range(HEIGHT)
                   for x in range(WIDTH)])
    return image


def without_adobe_marker(jpeg):
    """The same file with its APP14 segment cut out."""
    at = 2
    while at + 4 <= len(jpeg) and jpeg[at] == 0xFF:
        marker = jpeg[at + 1]
        length = struct.unpack(">H", jpeg[at + 2:at + 4])[0]
        if marker == 0xEE:
            return jpeg[:at] + jpeg[at + 2 + length:]
        if marker == 0xDA:
            break
        at += 2 + length
    sys.exit("no Adobe marker to cut")


def cmyk_jpegs():
    cmyk = os.path.join(HERE, "jpeg-cmyk-adobe.jpg")
    cmyk_image().save(cmyk, quality=95, subsampling=0)
    with open(cmyk, "rb") as f:
        plain = without_adobe_marker(f.read())
    with open(os.path.join(HERE, "jpeg-cmyk-plain.jpg"), "wb") as f:
        f.write(plain)
    with tempfile.TemporaryDirectory() as scratch:
        png = os.path.join(scratch, "source.png")
        source_image(False).save(png)
        run("convert", png, "-colorspace", "CMYK", "-define", "jpeg:colorspace=5", "-quality", "95",
            "-sampling-factor", "1x1", os.path.join(HERE, "jpeg-ycck-adobe.jpg"))
    return ["jpeg-cmyk-adobe.jpg", "jpeg-ycck-adobe.jpg", "jpeg-cmyk-plain.jpg"]


def plain_ink_reading(name):
    """Without Adobe's marker the stored values are ink amounts. PIL takes
    every CMYK JPEG for Adobe's (it reads 255 - value), so undo that and mix."""
    image = Image.open(os.path.join(HERE, name))
    assert image.mode == "CMYK" and "adobe" not in image.info
    out = Image.new("RGB", image.size)
    pixels = []
    for c, m, y, k in image.getdata():
        ink = [255 - c, 255 - m, 255 - y]
        black = 255 - k
        pixels.append(tuple(((255 - i) * (255 - black) + 127) // 255 for i in ink))
    out.putdata(pixels)
    return out


# DDS ------------------------------------------------------------------------

DDPF_ALPHAPIXELS, DDPF_RGB = 0x1, 0x40


def write_dds(name, bits, masks, flags, encode):
    pitch = (WIDTH * bits + 7) // 8
    header = struct.pack("<4sIIIIIII44x", b"DDS ", 124, 0x100F, HEIGHT, WIDTH, pitch, 0, 0)
    pixel_format = struct.pack("<II4sIIIII", 32, flags, b"\0\0\0\0", bits, *masks)
    caps = struct.pack("<IIII4x", 0x1000, 0, 0, 0)
    data = b"".join(encode(source_pixel(x, y)) for y in range(HEIGHT) for x in range(WIDTH))
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(header + pixel_format + caps + data)
    return name


def uncompressed_dds():
    source_image(True).save(os.path.join(HERE, "dds-a8r8g8b8.dds"))
    source_image(False).save(os.path.join(HERE, "dds-r8g8b8.dds"))
    x8r8g8b8 = lambda p: bytes([p[2], p[1], p[0], 0x55])
    a8b8g8r8 = lambda p: bytes(p)
    r5g6b5 = lambda p: struct.pack("<H", (p[0] >> 3) << 11 | (p[1] >> 2) << 5 | p[2] >> 3)
    a1r5g5b5 = lambda p: word16(p, True)
    a4r4g4b4 = lambda p: struct.pack("<H", (p[3] >> 4) << 12 | (p[0] >> 4) << 8 | (p[1] >> 4) << 4 | p[2] >> 4)
    return [
        "dds-a8r8g8b8.dds", "dds-r8g8b8.dds",
        write_dds("dds-x8r8g8b8.dds", 32, (0xFF0000, 0xFF00, 0xFF, 0), DDPF_RGB, x8r8g8b8),
        write_dds("dds-a8b8g8r8.dds", 32, (0xFF, 0xFF00, 0xFF0000, 0xFF000000), DDPF_RGB | DDPF_ALPHAPIXELS, a8b8g8r8),
        write_dds("dds-r5g6b5.dds", 16, (0xF800, 0x07E0, 0x001F, 0), DDPF_RGB, r5g6b5),
        write_dds("dds-a1r5g5b5.dds", 16, (0x7C00, 0x03E0, 0x001F, 0x8000), DDPF_RGB | DDPF_ALPHAPIXELS, a1r5g5b5),
        write_dds("dds-a4r4g4b4.dds", 16, (0x0F00, 0x00F0, 0x000F, 0xF000), DDPF_RGB | DDPF_ALPHAPIXELS, a4r4g4b4),
    ]


def compressed_dds():
    with tempfile.TemporaryDirectory() as scratch:
        solid = os.path.join(scratch, "solid.png")
        alpha = os.path.join(scratch, "alpha.png")
        binary = os.path.join(scratch, "binary.png")
        source_image(False).save(solid)
        source_image(True).save(alpha)
        picture = source_image(True)
        picture.putalpha(picture.getchannel("A").point(lambda a: 255 if a >= 128 else 0))
        picture.save(binary)
        # With mip levels below the top one, which is the one used.
        run("nvcompress", "-bc1", solid, os.path.join(HERE, "dds-dxt1.dds"))
        run("nvcompress", "-alpha", "-bc1a", "-nomips", binary, os.path.join(HERE, "dds-dxt1-alpha.dds"))
        run("convert", alpha, "-define", "dds:compression=dxt3", "-define", "dds:mipmaps=0",
            os.path.join(HERE, "dds-dxt3.dds"))
        run("convert", alpha, "-define", "dds:compression=dxt5", "-define", "dds:mipmaps=0",
            os.path.join(HERE, "dds-dxt5.dds"))
    return ["dds-dxt1.dds", "dds-dxt1-alpha.dds", "dds-dxt3.dds", "dds-dxt5.dds"]


# Expected pixels ------------------------------------------------------------

def run(*command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


# Kinds one reader gets wrong without a word, and what it does with them.
MISREAD_BY_PIL = {
    "tga-map15-top.tga",  # takes a 15-bit colour map for none
    "dds-x8r8g8b8.dds",  # steps through 32-bit pixels without alpha 3 bytes at a time
}
MISREAD_BY_MAGICK = {
    "dds-a8b8g8r8.dds",  # ignores the channel masks
}


def pil_reading(name):
    if name in MISREAD_BY_PIL:
        return None
    try:
        image = Image.open(os.path.join(HERE, name))
        image.load()
    except (OSError, SyntaxError, NotImplementedError, ValueError, KeyError):
        return None
    return image.convert("RGB").convert("RGBA") if image.mode == "CMYK" else image.convert("RGBA")


def magick_reading(name):
    result = subprocess.run(["convert", os.path.join(HERE, name), "-auto-orient", "-depth", "8", "png32:-"], check=True,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return Image.open(io.BytesIO(result.stdout)).convert("RGBA")


def opaque(image):
    return all(a == 255 for a in image.getchannel("A").getdata())


def expected(name, alpha_kind):
    """PIL's reading, checked against ImageMagick's; alpha_kind tells whether
    the kind carries alpha, which decides the expected file's channels."""
    if name == "jpeg-cmyk-plain.jpg":
        return plain_ink_reading(name)
    ours = pil_reading(name)
    if name in MISREAD_BY_MAGICK:
        return ours.convert("RGBA") if alpha_kind else ours.convert("RGB")
    theirs = magick_reading(name)
    if ours is None:
        return theirs.convert("RGBA") if alpha_kind else theirs.convert("RGB")
    if list(ours.convert("RGB").getdata()) != list(theirs.convert("RGB").getdata()):
        sys.exit(f"{name}: PIL and ImageMagick read different colours")
    if alpha_kind and opaque(ours) and not opaque(theirs):
        ours = theirs  # PIL dropped the alpha
    elif alpha_kind and ours.getchannel("A").tobytes() != theirs.getchannel("A").tobytes():
        sys.exit(f"{name}: PIL and ImageMagick read different alpha")
    return ours.convert("RGBA") if alpha_kind else ours.convert("RGB")


ALPHA_KINDS = {
    "tga-map32-top.tga", "tga-rgb16-alpha-top.tga", "tga-rgb16-alpha-rle-bottom.tga",
    "dds-dxt1-alpha.dds", "dds-dxt3.dds", "dds-dxt5.dds", "dds-a8r8g8b8.dds", "dds-a8b8g8r8.dds", "dds-a1r5g5b5.dds",
    "dds-a4r4g4b4.dds",
}


def main():
    samples = grey_tgas() + mapped_tgas() + sixteen_bit_tgas() + cmyk_jpegs() + uncompressed_dds() + compressed_dds()
    for name in samples:
        expected(name, name in ALPHA_KINDS).save(os.path.join(HERE, name + ".expected.png"))
        print(name)


if __name__ == "__main__":
    main()
