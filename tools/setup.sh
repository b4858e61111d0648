# Sourced by ./play and ./check, from the top of the project.

BUILD_PACKAGES="g++ cmake ninja-build pkgconf libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libcurl4-openssl-dev ca-certificates libsodium-dev nlohmann-json3-dev libzip-dev zlib1g-dev
    librsvg2-dev libcairo2-dev libpugixml-dev libwebp-dev libgtest-dev libgmock-dev fonts-linuxlibertine fonts-quicksand
    fonts-dancingscript
    xdg-utils"
CHECK_PACKAGES="clang-format xvfb xauth xdotool chromium"
# The web version: emscripten, whose tools need acorn from Debian's folder of node modules.
WEB_PACKAGES="emscripten node-acorn"

# Installs those of the named Debian packages that are missing.
install_missing() {
    local package missing=() as_root=()
    for package in "$@"; do
        dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing: ${missing[*]}"
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures a preset and builds it, or only the targets named after it.
build() {
    local preset=$1
    shift
    cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build --preset "$preset" ${1:+--target "$@"}
}

# Node and npm, for the web version's server and its tests, unless the machine has them from elsewhere.
install_node() {
    command -v node >/dev/null && command -v npm >/dev/null || install_missing nodejs npm
}

# What the web version's tests take from npm, exactly as the lockfile has it, when that has changed.
install_npm_packages() {
    install_node
    [ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund --loglevel=error
}

# The web version, on the data of the release build, into build/web/site.
build_web() {
    install_missing $WEB_PACKAGES
    install_npm_packages
    build release baked-data page-pictures
    build web
}
