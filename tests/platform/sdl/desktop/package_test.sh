#!/usr/bin/env bash
# The Debian package: cpack makes it from a built tree; it must hold exactly
# the game, its desktop entry, its two icons, its manual page, its AppStream
# metadata, its copyright and changelog; lintian must find no error in it; the
# program unpacked from it must run (without a display it says so in one line
# and fails).
# With TOLVANE_CI_INSTALL=1, meant for a throwaway CI machine only, the package
# is also installed with dpkg -i, the installed /usr/games/tolvane is started
# under Xvfb and checked on its start screen, and the package is removed again.
# Usage: package_test.sh BUILD_DIR [CPACK]
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=$(cd "$here/../../../.." && pwd)
build_dir=$(cd "${1:?usage: package_test.sh BUILD_DIR [CPACK]}" && pwd)
cpack=${2:-cpack}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }
ok() { echo "ok: $*"; }

# --- build the package ---------------------------------------------------------
"$cpack" --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack could not make the package"; }
shopt -s nullglob
debs=("$work"/out/*.deb)
((${#debs[@]} == 1)) || fail "expected one .deb, cpack made ${#debs[@]}"
deb=${debs[0]}
ok "cpack made $(basename "$deb")"

# --- its control fields --------------------------------------------------------
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build_dir/CPackConfig.cmake")
[[ $(dpkg-deb -f "$deb" Package) == tolvane ]] || fail "the package is not named tolvane"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "version $(dpkg-deb -f "$deb" Version), the project is $version"
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libsdl2-2.0-0* && $depends == *libc6* ]] || fail "Depends lacks SDL2 or the C library: $depends"
[[ -n $(dpkg-deb -f "$deb" Maintainer) && -n $(dpkg-deb -f "$deb" Description) ]] || fail "no maintainer or description"
ok "tolvane $version, Depends: $depends"

# --- exactly the game's files --------------------------------------------------
expected=$(printf '%s\n' ./usr/games/tolvane ./usr/share/applications/tolvane.desktop \
  ./usr/share/doc/tolvane/changelog.gz ./usr/share/doc/tolvane/copyright \
  ./usr/share/icons/hicolor/32x32/apps/tolvane.png ./usr/share/icons/hicolor/48x48/apps/tolvane.png \
  ./usr/share/man/man6/tolvane.6.gz ./usr/share/metainfo/example.quillmoss.tolvane.metainfo.xml | sort)
# Everything that is not a folder (files, links), by path.
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
[[ $files == "$expected" ]] || fail "the package holds"$'\n'"$files"$'\n'"expected"$'\n'"$expected"
# And no folder that leads anywhere else.
while read -r folder; do
  grep -q "^${folder}" <<<"$expected" || fail "an empty or stray folder: $folder"
done < <(dpkg-deb -c "$deb" | awk '$1 ~ /^d/ {print $6}')
ok "it holds exactly: $(tr '\n' ' ' <<<"$expected")"

# --- unpacked, it runs ---------------------------------------------------------
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
for size in 32 48; do
  cmp -s "$work/root/usr/share/icons/hicolor/${size}x${size}/apps/tolvane.png" "$source_dir/resources/art/Icon$size.png" ||
    fail "the ${size}x${size} icon is not the icon group's Icon$size.png"
done
ok "the icons are the icon group's images"
desktop-file-validate "$work/root/usr/share/applications/tolvane.desktop" || fail "the desktop entry is not valid"
ok "desktop-file-validate accepts the entry"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/example.quillmoss.tolvane.metainfo.xml" ||
  fail "appstreamcli does not accept the metadata"
ok "appstreamcli accepts the metadata"
zcat "$work/root/usr/share/man/man6/tolvane.6.gz" | grep -q '^\.TH TOLVANE 6' || fail "the manual page is not in section 6"
ok "the manual page is tolvane(6)"

# --- Debian's own checks: warnings are listed, errors fail -------------------
# (lintian exits non-zero on an error, or when it cannot check the package.)
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
lintian_code=$?
grep '^[EWIP]: ' "$work/lintian.log" | sed 's/^/  lintian: /'
((lintian_code == 0)) || { cat "$work/lintian.log"; fail "lintian found errors (exit $lintian_code)"; }
ok "lintian finds no error ($(grep -c '^W: ' "$work/lintian.log") warnings)"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$here/no_display_test.sh" "$work/root/usr/games/tolvane" ||
  fail "the unpacked program does not end cleanly without a display"

# --- installed on the system (CI machines only) --------------------------------
if [[ ${TOLVANE_CI_INSTALL:-} != 1 ]]; then
  echo "skipped: installing with dpkg -i, running /usr/games/tolvane under Xvfb and removing it" \
    "(set TOLVANE_CI_INSTALL=1 on a throwaway machine)"
  exit 0
fi
as_root() { if ((EUID == 0)); then "$@"; else sudo "$@"; fi; }
dpkg -s tolvane >/dev/null 2>&1 && fail "a tolvane package is already installed here; not touching it"
as_root dpkg -i "$deb" || fail "dpkg -i failed"
trap 'as_root dpkg -r tolvane >/dev/null 2>&1; rm -rf "$work"' EXIT
ok "installed with dpkg -i"
python3 "$here/installed_game_test.py" /usr/games/tolvane /usr/share/applications/tolvane.desktop ||
  fail "the installed game did not pass its run under Xvfb"
as_root dpkg -r tolvane || fail "dpkg -r failed"
trap 'rm -rf "$work"' EXIT
[[ ! -e /usr/games/tolvane && ! -e /usr/share/applications/tolvane.desktop ]] || fail "dpkg -r left the game behind"
ok "removed with dpkg -r"
