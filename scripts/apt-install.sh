#!/usr/bin/env bash
# Installs those of the given Debian packages that are missing; works as root or through sudo.
#   bash scripts/apt-install.sh LABEL PACKAGE...     (LABEL starts the one line it prints)
set -euo pipefail
label=$1
shift
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "$label: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "$label: all packages present"
fi
