#!/usr/bin/env bash
# Installs what the page's build and its browser tests need, when missing:
# Emscripten (with Debian's acorn for its optimiser), Chromium, Firefox ESR,
# Orca with speech-dispatcher, Xvfb and a session bus (the page heard by a
# screen reader), node and npm, and the page's npm packages
# (web/package-lock.json) in web/node_modules.
# Run by `make web` and `make web-test`.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/setup.sh emscripten node-acorn chromium firefox-esr orca speech-dispatcher xvfb dbus
# A node from elsewhere (nodesource's nodejs) brings its own npm.
command -v npm >/dev/null || tools/setup.sh nodejs npm

# npm ci again only when the lock file changed since the last one.
if [ ! -f web/node_modules/.package-lock.json ] ||
  [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  echo "Installing the page's npm packages"
  # puppeteer-core drives the system's Chromium; no browser is downloaded.
  (cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
