#!/usr/bin/env bash
# The module-render benchmark's corpus: S3M modules of a Debian package made
# by others, installed here only (never by the build or the tests).
set -euo pipefail
pkg=gl-117-data
if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get install -y -qq "$pkg" >/dev/null || { "${sudo[@]}" apt-get update -qq && "${sudo[@]}" apt-get install -y -qq "$pkg" >/dev/null; }
fi
dpkg -L "$pkg" | grep -i '\.s3m$' || true
