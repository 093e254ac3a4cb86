#!/usr/bin/env bash
# Installs the Debian packages named after the label that are not installed yet.
#   bash scripts/install_packages.sh LABEL PACKAGE...
# Does nothing at all (no apt-get update) when every package is already installed.
set -euo pipefail

label=${1:?usage: bash scripts/install_packages.sh LABEL PACKAGE...}
shift

missing=()
for package in "$@"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  if [[ "$status" != *" ok installed" ]]; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  echo "$label: all packages are installed"
  exit 0
fi

if ((EUID == 0)); then
  as_root=(env DEBIAN_FRONTEND=noninteractive)
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
else
  echo "$label: missing packages (${missing[*]}); run this script as root to install them" >&2
  exit 1
fi

echo "$label: installing ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
