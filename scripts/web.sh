#!/usr/bin/env bash
# Sets up, builds the web version into build-web/site/ (a folder of static files for any web
# host), then serves it on 127.0.0.1.
#   bash scripts/web.sh               build, then serve on http://127.0.0.1:8080/
#   bash scripts/web.sh --port N      serve on port N
#   bash scripts/web.sh --build-only  build the folder and stop
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$root/build-web"
site="$build_dir/site"
port=8080
serve=1

while (($# > 0)); do
  case "$1" in
    --build-only) serve=0 ;;
    --port)
      port=${2:?--port needs a number}
      shift
      ;;
    *)
      echo "usage: bash scripts/web.sh [--build-only] [--port N]" >&2
      exit 2
      ;;
  esac
  shift
done

bash "$root/scripts/setup.sh"
bash "$root/scripts/setup_web.sh"

# emscripten finds its JavaScript tools (acorn) among Debian's node modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"

# The icons are the desktop icon, the game's own letter block, drawn by the desktop build
# at each size the page and its manifest name, so every one is sharp.
bash "$root/scripts/build.sh" glisse >/dev/null

rm -rf "$site"
mkdir -p "$site/fonts"
cp "$root"/web/index.html "$root"/web/glisse-page.js "$root"/web/manifest.webmanifest "$site/"
cp "$build_dir/glisse.js" "$build_dir/glisse.wasm" "$site/"

# The page's own copy of DejaVu Sans: the letters, accents and punctuation of French.
fonts=/usr/share/fonts/truetype/dejavu
for face in DejaVuSans DejaVuSans-Bold; do
  pyftsubset "$fonts/$face.ttf" --unicodes="U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2212" \
    --layout-features=kern,liga --flavor=woff2 --output-file="$site/fonts/$face.woff2" 2>/dev/null
done

for size in 192 512; do
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$root/build/glisse" \
    --write-icon "$site/icon-$size.png" --icon-size "$size"
done

# The service worker caches exactly these files under a name that changes with any of them.
files=(index.html glisse-page.js glisse.js glisse.wasm manifest.webmanifest
  fonts/DejaVuSans.woff2 fonts/DejaVuSans-Bold.woff2 icon-192.png icon-512.png)
version=$(cd "$site" && cat "${files[@]}" "$root/web/sw.js" | sha256sum | cut -c1-12)
list="'./'"
for file in "${files[@]}"; do list+=", '$file'"; done
sed -e "s/@VERSION@/$version/" -e "s|@FILES@|$list|" "$root/web/sw.js" >"$site/sw.js"

wasm_bytes=$(stat -c %s "$site/glisse.wasm")
wasm_gzip=$(gzip -9c "$site/glisse.wasm" | wc -c)
echo "web: build-web/site/ (version $version; glisse.wasm $((wasm_bytes / 1024)) KB, $((wasm_gzip / 1024)) KB gzip)"

if ((serve)); then
  exec node "$root/tests/web/static_server.mjs" "$site" "$port"
fi
