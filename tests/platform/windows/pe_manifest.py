"""Reads the application manifest of a Windows program and checks what it asks for.

usage:
  pe_manifest.py print PROGRAM.exe              the manifest as the program carries it
  pe_manifest.py program PROGRAM.exe            Vantrel's own programs: supported on Windows 10 and 11,
                                                long paths, per-monitor DPI awareness, run as the invoker
  pe_manifest.py as-invoker PROGRAM.exe         the program never asks for administrator rights

The manifest is the program's RT_MANIFEST resource (type 24, number 1), found
through the PE file's resource directory. Prints one line per fault and exits 1
when there is any.
"""
import re
import struct
import sys

RT_MANIFEST = 24
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def sections(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE file")
    count = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    table = optional + optional_size
    found = []
    for i in range(count):
        base = table + 40 * i
        virtual_size, virtual_address, raw_size, raw_pointer = struct.unpack_from("<IIII", data, base + 8)
        found.append((virtual_address, max(virtual_size, raw_size), raw_pointer))
    return resource_rva, found


def file_offset(rva, found):
    for address, size, pointer in found:
        if address <= rva < address + size:
            return rva - address + pointer
    raise ValueError("address outside every section")


def entries(data, root, offset):
    named, numbered = struct.unpack_from("<HH", data, root + offset + 12)
    for i in range(named + numbered):
        name, target = struct.unpack_from("<II", data, root + offset + 16 + 8 * i)
        yield name, target


def manifest(path):
    with open(path, "rb") as f:
        data = f.read()
    resource_rva, found = sections(data)
    if not resource_rva:
        return None
    root = file_offset(resource_rva, found)
    for kind, types in entries(data, root, 0):
        if kind != RT_MANIFEST or not types & 0x80000000:
            continue
        for _, languages in entries(data, root, types & 0x7FFFFFFF):
            target = languages
            while target & 0x80000000:
                target = next(entries(data, root, target & 0x7FFFFFFF))[1]
            rva, size = struct.unpack_from("<II", data, root + target)
            start = file_offset(rva, found)
            return data[start:start + size].decode("utf-8")
    return None


def faults(text, wanted):
    problems = []
    if text is None:
        return ["no manifest"]
    level = re.search(r'requestedExecutionLevel\s+level="([^"]+)"', text)
    if not level or level.group(1) != "asInvoker":
        problems.append("it asks to run as " + (level.group(1) if level else "nothing said") + ", not as the invoker")
    if wanted == "program":
        if WINDOWS_10_AND_11 not in text.lower():
            problems.append("no supportedOS of Windows 10 and 11")
        if not re.search(r"<longPathAware[^>]*>\s*true\s*</longPathAware>", text):
            problems.append("not long-path aware")
        if not re.search(r"<dpiAwareness[^>]*>\s*PerMonitorV2\s*</dpiAwareness>", text):
            problems.append("no per-monitor (v2) DPI awareness")
        if "activeCodePage" in text:
            problems.append("it sets an active code page")
    return problems


def main(argv):
    if len(argv) != 3 or argv[1] not in ("print", "program", "as-invoker"):
        print(__doc__, file=sys.stderr)
        return 2
    text = manifest(argv[2])
    if argv[1] == "print":
        print(text if text is not None else "(no manifest)")
        return 0 if text is not None else 1
    problems = faults(text, argv[1])
    for problem in problems:
        print(f"{argv[2]}: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
