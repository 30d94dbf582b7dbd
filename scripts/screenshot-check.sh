#!/usr/bin/env bash
# Starts the game in a real window under Xvfb, plays a few seconds of a script, writes
# screenshots and checks they are not blank (grey-level standard deviation above a threshold).
# Usage: screenshot-check.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
out="$build/screenshots"
mkdir -p "$out"

display=:97
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp > "$out/xvfb.log" 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 50); do
  DISPLAY=$display xdpyinfo > /dev/null 2>&1 && break
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done

check() {
  local name=$1 file=$2
  local spread
  spread=$(convert "$file" -colorspace Gray -format "%[fx:standard_deviation]" info:)
  echo "$name: $file, grey standard deviation $spread"
  awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || { echo "$name screenshot looks blank" >&2; exit 1; }
}

DISPLAY=$display "$build/src/app/harborcity" --windowed --scene GamePlay --seconds 3 --prefs :memory: \
  --script scripts/ci/walk.jsonl --screenshot "$out/gameplay.png"
check "GamePlay" "$out/gameplay.png"

# A UI-heavy screen: the renderer's menu-style demo screen (panels, buttons, slider).
DISPLAY=$display "$build/bench/render/demo/hc_sdl_demo" --scene menu --frames 30 \
  --screenshot "$out/menu.png"
check "menu" "$out/menu.png"
