#!/usr/bin/env python3
"""Checks for the continuous integration that the real programs run, all on loopback.

  alive.py picture FRAMEBUFFER PNG  the virtual display shows a picture (not one flat colour); saves it
  alive.py relay PORT               a relay answers a connection request on the UDP port
  alive.py services PORT            the online services answer HTTP on the TCP port

Each exits 0 when the check passes, 1 otherwise, with one line saying what it saw.
"""

import os
import socket
import struct
import sys
import urllib.error
import urllib.request
import zlib

HOST = "127.0.0.1"


def read_framebuffer(path):
    """The virtual display's screen, kept by the X server as a window dump: (width, height, pixel rows, masks)."""
    with open(path, "rb") as f:
        data = f.read()
    # The header's numbers are big-endian in the files the server writes; the pixels are its own order.
    fields = struct.unpack(">20I", data[:80])
    header_size, version, width, height, byte_order = fields[0], fields[1], fields[4], fields[5], fields[7]
    bits_per_pixel, bytes_per_line, masks, colours = fields[11], fields[12], fields[14:17], fields[19]
    if version != 7 or bits_per_pixel != 32:
        raise ValueError(f"a window dump of version {version} at {bits_per_pixel} bits a pixel")
    start = header_size + colours * 12
    order = "<" if byte_order == 0 else ">"
    rows = [struct.unpack_from(f"{order}{width}I", data, start + y * bytes_per_line) for y in range(height)]
    return width, height, rows, masks


def rgb_rows(rows, masks):
    shifts = [(m, (m & -m).bit_length() - 1) for m in masks]
    return [bytes(b for p in row for b in ((p & m) >> s for m, s in shifts)) for row in rows]


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + row for row in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def picture(framebuffer, png):
    width, height, rows, masks = read_framebuffer(framebuffer)
    colour = masks[0] | masks[1] | masks[2]
    colours = {p & colour for row in rows[::8] for p in row[::8]}
    # A blank screen, or a window that never drew, is one or two flat colours.
    if len(colours) < 16:
        print(f"the screen shows {len(colours)} colours: nothing drawn")
        return 1
    os.makedirs(os.path.dirname(png) or ".", exist_ok=True)
    write_png(png, width, height, rgb_rows(rows, masks))
    print(f"the screen shows {len(colours)} colours; saved in {png}")
    return 0


def relay(port):
    # A connection request of the game traffic's transport (ENet): header with peer id "none" and a
    # sent time, then the command CONNECT to be acknowledged, for one channel. Any answer shows a
    # listening relay; the half-made link times out on the server's side.
    header = struct.pack(">HH", 0x8FFF, 0)
    command = struct.pack(">BBH", 0x82, 0xFF, 1)
    connect = struct.pack(">HBB10I", 0, 0xFF, 0xFF, 1392, 32768, 1, 0, 0, 5000, 2, 2, 0x5EED5EED, 0)
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        s.settimeout(1)
        for _ in range(5):
            s.sendto(header + command + connect, (HOST, port))
            try:
                answer, _ = s.recvfrom(4096)
            except (socket.timeout, ConnectionRefusedError):
                continue
            print(f"the relay on UDP {port} answered ({len(answer)} bytes)")
            return 0
    print(f"no relay answers on UDP {port}")
    return 1


def services(port):
    # Who am I, without signing in: the services refuse with 401.
    url = f"http://{HOST}:{port}/auth/me"
    try:
        with urllib.request.urlopen(url, timeout=5) as r:
            status = r.status
    except urllib.error.HTTPError as e:
        status = e.code
    except OSError as e:
        print(f"the services on TCP {port} do not answer: {e}")
        return 1
    if status != 401:
        print(f"the services on TCP {port} answered {status} to a caller who is not signed in")
        return 1
    print(f"the services on TCP {port} answered 401 to a caller who is not signed in")
    return 0


def main(args):
    if len(args) == 3 and args[0] == "picture":
        return picture(args[1], args[2])
    if len(args) == 2 and args[0] == "relay":
        return relay(int(args[1]))
    if len(args) == 2 and args[0] == "services":
        return services(int(args[1]))
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
