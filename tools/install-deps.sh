#!/usr/bin/env bash
# Installs the Debian packages of tools/packages.txt that are missing (through sudo when not root),
# Node and npm where the machine has no node, and the room server's npm packages from its lockfile.
set -euo pipefail
cd "$(dirname "$0")"

mapfile -t PACKAGES < packages.txt
command -v node > /dev/null || PACKAGES+=(nodejs npm)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The room server: exactly the versions of its lockfile, again whenever the lockfile changes.
cd ../server/rooms
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
