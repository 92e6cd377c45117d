#!/usr/bin/env bash
# A plain configuration (any build type, no project options) must not turn warnings into errors,
# so that another compiler's new or false warnings never stop someone's build; QUIZ_WERROR=ON (what
# scripts/test sets) must.
#   plain_build_warnings.sh CMAKE SOURCE_DIR
set -u
cmake=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
configure() {  # configure DIR EXTRA...
  local dir=$1
  shift
  "$cmake" -S "$source" -B "$dir" -DQUIZ_BUILD_UI=OFF -DQUIZ_BUILD_TESTS=OFF -DQUIZ_BUILD_BENCH=OFF \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" >"$dir.log" 2>&1 || { echo "configure failed: $*"; cat "$dir.log"; exit 1; }
}
for type in Release Debug RelWithDebInfo MinSizeRel; do
  configure "$work/$type" -DCMAKE_BUILD_TYPE=$type
  if grep -qE -- '-Werror( |")' "$work/$type/compile_commands.json"; then
    echo "a plain $type configuration compiles with -Werror"; status=1
  fi
done
configure "$work/strict" -DCMAKE_BUILD_TYPE=Release -DQUIZ_WERROR=ON
grep -qE -- '-Werror( |")' "$work/strict/compile_commands.json" || { echo "QUIZ_WERROR=ON does not add -Werror"; status=1; }
exit $status
