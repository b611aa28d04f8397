# Installs the Debian packages a command needs, or says exactly how to.
# Sourced by scripts/play and scripts/test; call: need_packages pkg...
need_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2 || {
      echo "apt-get could not install: ${missing[*]}" >&2
      return 1
    }
  else
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}

BUILD_PACKAGES=(g++ cmake make pkg-config nlohmann-json3-dev libsdl2-dev libsdl2-ttf-dev libstb-dev fonts-dejavu-core)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xauth python3)
# scripts/check: the layout of the code (Debian 12's clang-format, pinned), the data generators and
# the translations (gettext's msgfmt checks each catalog).
CHECK_PACKAGES=(clang-format-14 python3 git gettext)
# The browser build (scripts/web): Emscripten, the header libraries it compiles in, the font
# subsetter, the compressors, and npm when node came without it (for the script's minifier);
# its test adds the browser.
WEB_PACKAGES=(emscripten cmake make nlohmann-json3-dev libstb-dev fonts-dejavu-core fonttools brotli gzip)
command -v npm >/dev/null 2>&1 || WEB_PACKAGES+=(npm)
WEB_TEST_PACKAGES=(chromium)

# VORLANS_JOBS caps the build's parallel jobs on a shared machine.
jobs_for_build() {
  echo "${VORLANS_JOBS:-$(nproc 2>/dev/null || echo 2)}"
}
