#!/usr/bin/env bash
# Installs what the web build and its browser tests need: Debian's emscripten, chromium,
# node and npm, and the font tools; then puppeteer-core from npm at the version locked in
# tests/web/package-lock.json. Does nothing at all when everything is already there.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(emscripten chromium fonttools python3-brotli)
# node and npm may come from another packaging of Node.js; only install them when absent.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

bash "$root/scripts/install_packages.sh" setup-web "${packages[@]}"

# puppeteer-core drives the system's chromium; it never downloads a browser of its own.
tests_web="$root/tests/web"
lock="$tests_web/package-lock.json"
stamp="$tests_web/node_modules/.package-lock.json"
if [[ ! -f "$stamp" || "$lock" -nt "$stamp" ]]; then
  echo "setup-web: npm ci in tests/web"
  (cd "$tests_web" && npm ci --no-audit --no-fund --loglevel=error)
else
  echo "setup-web: all web packages are installed"
fi
