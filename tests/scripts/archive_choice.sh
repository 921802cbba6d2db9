#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/build-windows takes the archive of the Qt source from the machine's apt
# sources only: each case lays out an apt configuration of its own (APT_CONFIG), asks
# the script which source it would use (--archive) and compares that with what the
# case expects; a configuration that names no such archive must stop the script with
# a message that says so.
set -euo pipefail
script=${1:?usage: archive_choice.sh scripts/build-windows}
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$suite" ] || { echo "SKIP: /etc/os-release names no release"; exit 0; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
cases=0

# new_config NAME: an empty apt configuration; sources go into $etc.
new_config() {
  etc="$scratch/$1"
  mkdir -p "$etc/sources.list.d" "$etc/apt.conf.d" "$etc/preferences.d" "$etc/trusted.gpg.d"
  printf 'Dir::Etc "%s/";\n' "$etc" >"$etc/apt.conf"
}

# expect NAME WANTED: the script's answer for the configuration is WANTED exactly.
expect() {
  local got
  cases=$((cases + 1))
  if ! got=$(APT_CONFIG="$etc/apt.conf" VANTREL_CACHE_DIR="$scratch/cache" "$script" --archive 2>&1); then
    echo "FAIL: $1: the script stopped: $got"; failures=$((failures + 1)); return
  fi
  if [ "$got" != "$2" ]; then
    printf 'FAIL: %s:\n--- wanted\n%s\n--- got\n%s\n' "$1" "$2" "$got"; failures=$((failures + 1))
  fi
}

# refused NAME: the script stops for the configuration, naming what is missing.
refused() {
  local got status=0
  cases=$((cases + 1))
  got=$(APT_CONFIG="$etc/apt.conf" VANTREL_CACHE_DIR="$scratch/cache" "$script" --archive 2>&1) || status=$?
  if [ "$status" = 0 ]; then
    printf 'FAIL: %s: the script went on with\n%s\n' "$1" "$got"; failures=$((failures + 1))
  elif ! grep -q "name no Debian archive for $suite main" <<<"$got"; then
    printf 'FAIL: %s: unclear message:\n%s\n' "$1" "$got"; failures=$((failures + 1))
  fi
}

wanted() { # URI [SIGNED-BY]
  printf 'Types: deb-src\nURIs: %s\n' "$1"
  [ -n "${2:-}" ] && printf 'Signed-By: %s\n' "$2"
  printf 'Suites: %s\nComponents: main\n' "$suite"
}

new_config deb822
cat >"$etc/sources.list.d/debian.sources" <<SOURCES
Types: deb
# a comment inside the stanza
URIs: http://security.example/debian-security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/archive.gpg

types: deb deb-src
uris: http://mirror.example/debian http://second.example/debian
suites: $suite $suite-updates
components: main contrib
signed-by: /usr/share/keyrings/archive.gpg
SOURCES
expect "deb822, several suites and addresses, the security suite first" \
  "$(wanted http://mirror.example/debian /usr/share/keyrings/archive.gpg)"

new_config deb822-switched-off
cat >"$etc/sources.list.d/a.sources" <<SOURCES
Enabled: no
Types: deb
URIs: http://off.example/debian
Suites: $suite
Components: main

Types: deb
URIs: cdrom:[Debian GNU/Linux]/
Suites: $suite
Components: main

Types: deb
URIs: http://other.example/debian
Suites: $suite
Components: contrib non-free
SOURCES
cat >"$etc/sources.list.d/b.sources" <<SOURCES
Types: deb
URIs: http://on.example/debian
Suites: $suite
Components: main
SOURCES
expect "a source switched off, on a CD or without main does not count" "$(wanted http://on.example/debian)"

new_config inline-key
cat >"$etc/sources.list.d/debian.sources" <<SOURCES
Types: deb
URIs: http://mirror.example/debian
Suites: $suite
Components: main
Signed-By:
 -----BEGIN PGP PUBLIC KEY BLOCK-----
 .
 mQINBGPL0BUBEADmW5NdOOHwPIJlgPu6JDcKw/NZJPR8lsD3K87ZM18gzhQZJ8hs
 -----END PGP PUBLIC KEY BLOCK-----
SOURCES
expect "a key written into the stanza keeps its lines" "$(printf 'Types: deb-src\nURIs: http://mirror.example/debian\nSigned-By: \n -----BEGIN PGP PUBLIC KEY BLOCK-----\n .\n mQINBGPL0BUBEADmW5NdOOHwPIJlgPu6JDcKw/NZJPR8lsD3K87ZM18gzhQZJ8hs\n -----END PGP PUBLIC KEY BLOCK-----\nSuites: %s\nComponents: main' "$suite")"

new_config one-line
cat >"$etc/sources.list" <<SOURCES
# deb http://commented.example/debian $suite main
deb cdrom:[Debian GNU/Linux 12.0.0 _Bookworm_ - Official amd64 DVD Binary-1]/ $suite main
deb [ arch=amd64,i386 signed-by=/usr/share/keyrings/archive.gpg ] http://security.example/debian-security $suite-security main
deb-src [arch=amd64 signed-by=/usr/share/keyrings/archive.gpg] http://mirror.example/debian/ $suite main contrib # the main archive
SOURCES
cat >"$etc/sources.list.d/other.list" <<SOURCES
deb http://later.example/debian $suite main
SOURCES
expect "one-line sources: a CD, options in brackets, comments, sources.list before its folder" \
  "$(wanted http://mirror.example/debian/ /usr/share/keyrings/archive.gpg)"

new_config folder-order
cat >"$etc/sources.list.d/b.list" <<SOURCES
deb http://b.example/debian $suite main
SOURCES
cat >"$etc/sources.list.d/a.sources" <<SOURCES
Types: deb
URIs: http://a.example/debian
Suites: $suite
Components: main
SOURCES
cat >"$etc/sources.list.d/0.list.disabled" <<SOURCES
deb http://disabled.example/debian $suite main
SOURCES
expect "the folder's files in apt's order, others than .list and .sources left alone" "$(wanted http://a.example/debian)"

new_config none
cat >"$etc/sources.list.d/debian.sources" <<SOURCES
Types: deb
URIs: http://security.example/debian-security
Suites: $suite-security
Components: main
SOURCES
cat >"$etc/sources.list.d/vendor.list" <<SOURCES
deb [signed-by=/usr/share/keyrings/vendor.gpg] https://vendor.example/apt nodistro main
SOURCES
refused "only the security suite and another vendor's"

new_config empty
refused "no apt sources at all"

echo "$cases cases, $failures failed"
[ "$failures" = 0 ]
