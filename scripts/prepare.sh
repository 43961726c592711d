# What ./run and ./check share. Sourced in the project's root.

fail() {
  echo "$*" >&2
  exit 2
}

install_missing_packages() {
  command -v dpkg-query >/dev/null && command -v apt-get >/dev/null ||
    fail "This machine has no apt: install the equivalents of packages.txt and build with 'cmake --preset release'."

  local wanted installed missing as_root=()
  wanted=$(sed -e 's/ *#.*//' -e '/^$/d' packages.txt | sort)
  installed=$(dpkg-query --show --showformat '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u)
  missing=$(comm -23 <(echo "$wanted") <(echo "$installed") | xargs)
  [ -n "$missing" ] || return 0

  if [ "$(id -u)" != 0 ]; then
    command -v sudo >/dev/null || fail "These packages are missing, and without root or sudo they cannot be installed: $missing"
    as_root=(sudo)
  fi
  echo "Installing $missing"
  "${as_root[@]}" apt-get update || echo "The package lists could not be renewed; trying with the old ones." >&2
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install --yes --no-install-recommends $missing ||
    fail "apt could not install the missing packages."
}

# Builds the given targets, or all.
build() {
  [ -f build/build.ninja ] || cmake --preset release || fail "CMake could not configure the build."
  cmake --build --preset release ${1:+--target "$@"} || fail "The build failed."
}
