# Shared by tools/web and tools/test-web: what the web page needs, and its build.
# Needs lib.sh sourced first.

# npm: a node from outside Debian brings its own; Debian's node needs Debian's npm.
ensure_npm() {
    command -v npm >/dev/null && return 0
    [ "$(id -u)" -eq 0 ] || die "npm is missing and installing it needs root"
    echo "hakorune: installing npm"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q npm || die "apt-get could not install npm"
}

# The node packages of web/package-lock.json, installed when missing or when the lock changed.
ensure_node_packages() {
    local web=$HAKORUNE_ROOT/web
    if [ ! -f "$web/node_modules/.package-lock.json" ] ||
        [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
        (cd "$web" && npm ci --no-audit --no-fund) || die "npm ci failed in web/"
    fi
}

# The core in WebAssembly (preset web, in build/web-core), then build/web/hakorune.html and the
# folder served over http, build/web/site (the page as index.html, its manifest, icons, worker).
build_web_page() {
    cd "$HAKORUNE_ROOT"
    local stamp=build/web-core/CMakePresets.json.configured
    if [ ! -f build/web-core/build.ninja ] || ! cmp -s CMakePresets.json "$stamp"; then
        cmake --preset web >/dev/null || die "configuring the 'web' build failed"
        cp CMakePresets.json "$stamp"
    fi
    cmake --build build/web-core --target hakorune_web || die "building the core in WebAssembly failed"
    node web/build.mjs build/web/hakorune.html >/dev/null || die "building the page failed"
    node web/site.mjs build/web/hakorune.html build/web/site >/dev/null || die "building the page's site failed"
}
