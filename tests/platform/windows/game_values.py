"""Compares the game settings of a profile with what the game finds in the registry.

usage:
  game_values.py reg PROFILE.vpf QUERY_FOLDER   QUERY_FOLDER/<Key>.txt: `reg query` output of each game key
  game_values.py record PROFILE.vpf RECORD      the Win32 stand-in game's record of what it read

Every value of the profile's five game sections must be in the registry with the
same text (numbers as REG_DWORD with the same number), and the registry must hold
nothing else. The two wave files are copied as files, not written as values. Prints one line per difference and exits 1 when there is any.
"""
import re
import sys

GAME_KEYS = ["Dialog", "Messages", "Options", "Advanced", "HiddenOptions"]
NOT_IN_REGISTRY = {("Dialog", "WaveFileF11"), ("Dialog", "WaveFileF12")}


def profile_values(path):
    """{(key, name): text} of the five game sections, as the file's bytes decode in Windows-1252."""
    values = {}
    section = None
    with open(path, "rb") as f:
        for raw in f.read().decode("cp1252").splitlines():
            line = raw.strip()
            if line.startswith("[") and line.endswith("]"):
                section = line[1:-1]
            elif "=" in line and section in GAME_KEYS:
                name, value = line.split("=", 1)
                if (section, name) not in NOT_IN_REGISTRY:
                    values[(section, name)] = value
    return values


def same(expected, kind, found):
    if kind == "dword":
        try:
            return int(round(float(expected or "0"))) & 0xFFFFFFFF == int(found)
        except ValueError:
            return False
    return expected == found


def compare(expected, found):
    problems = []
    for (key, name), value in expected.items():
        if (key, name) not in found:
            problems.append(f"{key}\\{name}: missing (profile: {value!r})")
            continue
        kind, text = found[(key, name)]
        if not same(value, kind, text):
            problems.append(f"{key}\\{name}: {kind} {text!r}, profile: {value!r}")
    for (key, name) in sorted(set(found) - set(expected)):
        if name:
            problems.append(f"{key}\\{name}: in the registry, not in the profile")
    return problems


def from_reg_query(folder):
    # `reg query` writes in the console's OEM code page (437): a character it does
    # not have comes out as "?", so the profile's text is brought to the same form.
    found = {}
    pattern = re.compile(r"^    (.*?)    (REG_SZ|REG_DWORD)    ?(.*)$")
    for key in GAME_KEYS:
        with open(f"{folder}/{key}.txt", "rb") as f:
            for line in f.read().decode("cp437").splitlines():
                m = pattern.match(line)
                if not m or m.group(1) == "(Default)":
                    continue
                name, kind, text = m.groups()
                if kind == "REG_DWORD":
                    found[(key, name)] = ("dword", str(int(text, 16)))
                else:
                    found[(key, name)] = ("sz", text)
    return found


def from_record(path):
    found = {}
    with open(path, "rb") as f:
        for line in f.read().decode("cp1252").splitlines():
            m = re.match(r"^(\w+)\\(.*?)=(sz|dword):(.*)$", line)
            if m:
                key, name, kind, text = m.groups()
                found[(key, name)] = (kind, text)
    return found


def main(mode, profile, source):
    expected = profile_values(profile)
    if mode == "reg":
        found = from_reg_query(source)
        expected = {k: v.encode("cp437", "replace").decode("cp437") for k, v in expected.items()}
    elif mode == "record":
        found = from_record(source)
    else:
        raise SystemExit(__doc__)
    problems = compare(expected, found)
    for p in problems:
        print("  " + p)
    if not problems:
        print(f"  {len(expected)} values alike")
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    sys.exit(main(*sys.argv[1:]))
