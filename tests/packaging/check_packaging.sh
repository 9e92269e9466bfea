#!/usr/bin/env bash
# Checks Torvane as a user gets it, from a finished build folder:
#   install   cmake --install lays out the program and its desktop files, which name each other
#             consistently, and the installed program starts
#   validate  the desktop file and the AppStream metainfo pass the desktop's own validators
#   deb       cpack -G DEB packs the same files, with the dependencies and fields apt needs
# Usage: check_packaging.sh MODE BUILD_DIR VERSION
# CMAKE_COMMAND and CPACK_COMMAND name the tools of the build. Exit 77: a tool this check needs is
# missing, and CTest shows the check as skipped.
set -euo pipefail

mode=$1 build=$2 version=$3
cmake_cmd=${CMAKE_COMMAND:-cmake}
cpack_cmd=${CPACK_COMMAND:-cpack}
unset DESTDIR

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }
need() { for tool; do command -v "$tool" >/dev/null || skip "$tool is not installed"; done; }

# The one desktop file names the application ID that the icon and the metainfo must carry too.
app_id() {
    local files=("$1"/share/applications/*.desktop)
    [[ ${#files[@]} -eq 1 && -f ${files[0]} ]] || fail "expected one desktop file, found: ${files[*]}"
    local id
    id=$(basename "${files[0]}" .desktop)
    [[ $id =~ ^[A-Za-z][A-Za-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*)+$ ]] || fail "desktop file ID '$id' is not reverse-DNS"
    echo "$id"
}

# Every file an installation holds, relative to its prefix; nothing more, nothing less.
expected_files() {
    printf '%s\n' bin/torvane bin/torvane-cli \
        "share/applications/$1.desktop" \
        "share/icons/hicolor/scalable/apps/$1.svg" \
        share/man/man1/torvane.1.gz share/man/man1/torvane-cli.1.gz \
        "share/metainfo/$1.metainfo.xml" | sort
}

same_list() { # what, expected, actual
    if [[ $2 != "$3" ]]; then
        diff <(echo "$2") <(echo "$3") >&2 || true
        fail "$1 differ from the expected layout (< expected, > found)"
    fi
}

install_into() {
    "$cmake_cmd" --install "$build" --prefix "$1" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log" >&2; fail "cmake --install failed"; }
}

check_install() {
    local prefix=$work/prefix id
    install_into "$prefix"
    id=$(app_id "$prefix")
    same_list "installed files" "$(expected_files "$id")" "$(cd "$prefix" && find . \( -type f -o -type l \) -printf '%P\n' | sort)"
    [[ -x $prefix/bin/torvane ]] || fail "bin/torvane is not executable"

    local desktop=$prefix/share/applications/$id.desktop
    local metainfo=$prefix/share/metainfo/$id.metainfo.xml
    local icon=$prefix/share/icons/hicolor/scalable/apps/$id.svg
    grep -qx "Exec=torvane" "$desktop" || fail "desktop file does not start torvane"
    grep -qx "Icon=$id" "$desktop" || fail "desktop file does not name the icon $id"
    grep -q "<id>$id</id>" "$metainfo" || fail "metainfo ID is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "metainfo does not launch $id.desktop"
    grep -q "<binary>torvane</binary>" "$metainfo" || fail "metainfo does not provide the torvane binary"
    grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}\"" "$metainfo" ||
        fail "metainfo has no dated release $version"
    local man_page
    man_page=$(gzip -dc "$prefix/share/man/man1/torvane.1.gz") || fail "manual page is not gzip-compressed"
    grep -q "^\.TH TORVANE 1 .*Torvane $version" <<<"$man_page" ||
        fail "manual page does not carry version $version"
    # Icon themes scale the icon into square boxes; a non-square drawing would come out squeezed.
    grep -Eq '<svg [^>]*viewBox="0 0 ([0-9.]+) \1"' "$icon" || fail "icon is not a square SVG drawing"
    if command -v xmllint >/dev/null; then
        xmllint --noout "$icon" "$metainfo" || fail "icon or metainfo is not well-formed XML"
    fi

    # The installed program must find everything it needs and come up: it either is still running
    # when stopped (124) or has ended on its own without an error.
    mkdir -p "$work/home" "$work/run" && chmod 700 "$work/run"
    local rc=0
    HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen \
        timeout -k 2 3 "$prefix/bin/torvane" >"$work/run.log" 2>&1 || rc=$?
    [[ $rc -eq 0 || $rc -eq 124 ]] || { cat "$work/run.log" >&2; fail "installed torvane ended with status $rc"; }
}

check_validate() {
    need desktop-file-validate appstreamcli
    local prefix=$work/prefix id out
    install_into "$prefix"
    id=$(app_id "$prefix")
    # Clean means no hints either: a hint names something menus get wrong.
    out=$(desktop-file-validate "$prefix/share/applications/$id.desktop" 2>&1) || true
    [[ -z $out ]] || { echo "$out" >&2; fail "desktop-file-validate is not clean"; }
    appstreamcli validate --no-net --explain "$prefix/share/metainfo/$id.metainfo.xml" >&2 ||
        fail "appstreamcli does not accept the metainfo"
}

check_deb() {
    need dpkg-deb dpkg-shlibdeps file ldd
    [[ -f $build/CPackConfig.cmake ]] || fail "the build has no CPack configuration"
    "$cpack_cmd" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
    local debs=("$work"/out/torvane_"$version"_*.deb)
    [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { ls "$work/out" >&2; fail "no torvane_${version}_*.deb"; }
    local deb=${debs[0]}
    dpkg-deb -I "$deb" >&2

    field() { dpkg-deb -f "$deb" "$1"; }
    [[ $(field Package) == torvane ]] || fail "package name is not torvane"
    [[ $(field Version) == "$version" ]] || fail "package version is not $version"
    local maintainer
    maintainer=$(sed -n 's/^TORVANE_PACKAGE_MAINTAINER:[A-Z]*=//p' "$build/CMakeCache.txt")
    [[ -n $maintainer ]] || fail "the build has no TORVANE_PACKAGE_MAINTAINER setting"
    [[ $(field Maintainer) == "$maintainer" ]] || fail "Maintainer is '$(field Maintainer)', not '$maintainer'"
    local depends
    depends=$(field Depends)
    [[ $depends =~ (^|, )fonts-urw-base35(,|$) ]] || fail "Depends lacks fonts-urw-base35: $depends"
    # From dpkg-shlibdeps: without them apt would install a program that cannot start.
    [[ $depends =~ (^|, )libqt6widgets6( |,|$) ]] || fail "Depends lacks the Qt libraries: $depends"
    [[ $depends =~ (^|, )libc6( |,|$) ]] || fail "Depends lacks the C library: $depends"

    local listing id
    listing=$(dpkg-deb -c "$deb")
    ! grep -qv ' root/root ' <<<"$listing" || fail "files in the package not owned by root"
    dpkg-deb -x "$deb" "$work/root"
    id=$(app_id "$work/root/usr")
    same_list "packed files" "$(expected_files "$id" | sed 's|^|usr/|')" \
        "$(cd "$work/root" && find . \( -type f -o -type l \) -printf '%P\n' | sort)"
    local missing
    missing=$(ldd "$work/root/usr/bin/torvane" | grep 'not found' || true)
    [[ -z $missing ]] || fail "packed program misses libraries: $missing"
}

case $mode in
    install) check_install ;;
    validate) check_validate ;;
    deb) check_deb ;;
    *) fail "unknown mode $mode" ;;
esac
echo "OK: $mode"
