# Shared by tools/run and tools/test: installs what is missing, configures and builds.
set -euo pipefail

HAKORUNE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

die() {
    echo "hakorune: $*" >&2
    exit 1
}

# Installs the packages of tools/packages.txt that are not installed yet; does nothing
# (and never calls apt-get) when all are there.
ensure_packages() {
    local wanted missing=()
    wanted=$(grep -v -E '^\s*(#|$)' "$HAKORUNE_ROOT/tools/packages.txt")
    for p in $wanted; do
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

# Configures (once) and builds one CMake preset.
build_preset() {
    local preset=$1
    cd "$HAKORUNE_ROOT"
    if [ ! -f "build/$preset/build.ninja" ]; then
        cmake --preset "$preset" >/dev/null || die "configuring the '$preset' build failed"
    fi
    cmake --build --preset "$preset" || die "building the '$preset' build failed"
}
