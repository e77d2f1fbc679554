# Sourced by the scripts: installs the Debian packages that are missing.

# True when the package is installed for this machine's architecture (or for the
# architecture named in it, as in libbenchmark-dev:i386).
packageInstalled() {
  local native explicit=0
  native="$(dpkg --print-architecture)"
  [[ "$1" == *:* ]] && explicit=1
  dpkg-query -W -f='${db:Status-Abbrev} ${Architecture}\n' "$1" 2>/dev/null |
    awk -v native="$native" -v explicit="$explicit" \
      '$1 == "ii" && (explicit || $2 == native || $2 == "all") { found = 1 } END { exit !found }'
}

# ensurePackages NAME...: apt-get update and install of the missing ones, as root;
# without root, names them and fails. Nothing is fetched when all are there.
ensurePackages() {
  local missing=() package
  for package in "$@"; do
    packageInstalled "$package" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run as root, or install them first: apt-get install ${missing[*]}" >&2
    return 1
  fi
  for package in "${missing[@]}"; do
    if [[ "$package" == *:* ]]; then
      dpkg --print-foreign-architectures | grep -qx "${package##*:}" ||
        dpkg --add-architecture "${package##*:}"
    fi
  done
  echo "Installing ${missing[*]}..." >&2
  DEBIAN_FRONTEND=noninteractive apt-get update -q >&2 &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >&2
}
