# Shared by tools/run and tools/test: installs what is missing, configures and builds.
set -euo pipefail

HAKORUNE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

die() {
    echo "hakorune: $*" >&2
    exit 1
}

# Installs the packages of the named lists (run: tools/packages-run.txt, test:
# tools/packages-test.txt) that are not installed yet; does nothing (and never calls apt-get)
# when all are there.
ensure_packages() {
    local list wanted=() missing=()
    for list in "$@"; do
        [ -f "$HAKORUNE_ROOT/tools/packages-$list.txt" ] || die "no package list '$list'"
        mapfile -t -O ${#wanted[@]} wanted < <(grep -v -E '^\s*(#|$)' "$HAKORUNE_ROOT/tools/packages-$list.txt")
    done
    for p in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "hakorune: installing ${missing[*]}"
    [ "$(id -u)" -eq 0 ] || die "these packages are missing and installing them needs root: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q || die "apt-get update failed"
    apt-get install -y -q "${missing[@]}" ||
        die "apt-get could not install: ${missing[*]}"
}

# Configures and builds one CMake preset. It configures when the build folder is new or
# CMakePresets.json changed since the folder was last configured (a copy of it is kept there);
# changes to the CMakeLists are picked up by the build itself.
build_preset() {
    local preset=$1
    local stamp=build/$preset/CMakePresets.json.configured
    cd "$HAKORUNE_ROOT"
    if [ ! -f "build/$preset/build.ninja" ] || ! cmp -s CMakePresets.json "$stamp"; then
        cmake --preset "$preset" >/dev/null || die "configuring the '$preset' build failed"
        cp CMakePresets.json "$stamp"
    fi
    cmake --build --preset "$preset" || die "building the '$preset' build failed"
}

# Makes the locale NAME (e.g. ja_JP.UTF-8) available when it is not; needs the package locales.
ensure_locale() {
    local name=$1 lang=${1%%.*} charset=${1#*.}
    # locale -a lists ja_JP.UTF-8 as ja_JP.utf8.
    if ! locale -a 2>/dev/null | grep -qix "$lang.$(echo "$charset" | tr -d -- - | tr 'A-Z' 'a-z')"; then
        [ "$(id -u)" -eq 0 ] || die "the locale $name is missing and making it needs root"
        echo "hakorune: making the locale $name"
        localedef -i "$lang" -f "$charset" "$name" || die "could not make the locale $name"
    fi
}
