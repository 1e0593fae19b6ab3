#!/usr/bin/env bash
# clang-tidy over the project's own sources, with the checks of .clang-tidy; any warning fails.
#   scripts/tidy.sh [BUILD_FOLDER]      (default: build, configured and built by make test)
# The build folder gives the compile commands and the generated headers (moc, the version
# header). Its commands are g++'s: the flag that makes narrow literals Windows-1252 is g++'s
# own, so clang reads a copy without it (literals stay UTF-8, which changes no finding).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${JOBS:-$(nproc)}

cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j "$jobs" >/dev/null
mkdir -p "$build/tidy"
sed 's/ -fexec-charset=CP1252//g' "$build/compile_commands.json" >"$build/tidy/compile_commands.json"

# The sources of the tree, not the files generated into the build folder. The fuzz targets and
# the artwork's program are built elsewhere (fuzz/run.sh, art/make-art.sh) and not looked at.
start=$(date +%s)
run-clang-tidy -quiet -p "$build/tidy" -j "$jobs" \
    "^$(pwd)/(bench|cli|engine|platform|portada|rumbex|tests)/"
echo "clang-tidy: $(( $(date +%s) - start )) s"
