# Shared by scripts/run, scripts/test and scripts/bench: install what a new
# Debian 12 machine lacks, then configure and build into build/.
set -euo pipefail

QIRA_SRC=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QIRA_BUILD=${QIRA_BUILD:-$QIRA_SRC/build}

# Debian packages the build, the tests and the programs need.
QIRA_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  tmux
  zlib1g-dev libqpdf-dev qpdf poppler-utils
  libxml2-dev libxml2-utils libssl-dev
  libarchive-dev
  xdg-utils cups-client
  libcurl4-openssl-dev python3-aiosmtpd vsftpd python3-pyftpdlib
  libssl-dev openssl ca-certificates
)
# What scripts/fuzz needs on top: clang with its libFuzzer and sanitizer
# run-time libraries.
QIRA_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# Installs QIRA_PACKAGES and the packages given as arguments.
qira_install() {
  local missing=() p
  for p in "${QIRA_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

qira_build() {
  local extra=("$@")
  cmake -S "$QIRA_SRC" -B "$QIRA_BUILD" -G Ninja "${extra[@]}" >/dev/null
  cmake --build "$QIRA_BUILD"
}
