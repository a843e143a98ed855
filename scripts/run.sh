#!/usr/bin/env bash
# Builds the stock program and starts it on a fresh copy of the sample data folder.
# With no display it runs under a virtual X server, saves a screenshot of the main window to
# out/database.png and closes the program again.
# Usage: scripts/run.sh [database|editor|screenshots]; `screenshots` writes pictures of the
# windows on the sample data to out/screenshots/ (the main window's tabs, the reference book,
# the category editor), drawn offscreen (no display needed).
set -euo pipefail
cd "$(dirname "$0")/.."
export ORVALEN_EXTRA_PACKAGES="locales"
if [ -z "${DISPLAY:-}" ]; then ORVALEN_EXTRA_PACKAGES+=" imagemagick"; fi
bash scripts/deps.sh
# The sample data writes decimal fractions with a comma, as Russian regional settings do: run
# the demo with them, generating the locale where the machine lacks it.
demo_locale=ru_RU.UTF-8
if ! locale -a 2>/dev/null | grep -qix 'ru_RU\.utf-\?8'; then
  if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
  $sudo localedef -i ru_RU -c -f UTF-8 "$demo_locale"
fi
build=${ORVALEN_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
out="$PWD/out"
program=${1:-database}
if [ "$program" = screenshots ]; then
  cmake --build "$build" --target screenshots
  rm -rf "$out/screenshots"
  exec "$build/tests/tools/screenshots" "$out/screenshots"
fi
cmake --build "$build" --target database editor sample_data
rm -rf "$out/data"
mkdir -p "$out"
cp -r "$build/sample-data" "$out/data"
# The programs find their data folder through the registry value "path".
cat > "$out/registry.reg" <<REG
Windows Registry Editor Version 5.00

[HKEY_LOCAL_MACHINE\\Software\\Brellwick\\Tuvo]
"path"="$out/data"
REG
export ORVALEN_REGISTRY="$out/registry.reg"
export LANG="$demo_locale" LC_ALL="$demo_locale"
unset LANGUAGE
dir=inventory
[ "$program" = editor ] && dir=editor
if [ -n "${DISPLAY:-}" ]; then
  exec "$build/$dir/$program"
fi
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$0" & pid=$!
  sleep 6
  import -window root "$1"
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
' "$PWD/$build/$dir/$program" "$out/$program.png"
echo "screenshot: $out/$program.png"
