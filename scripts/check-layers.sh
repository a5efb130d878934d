#!/usr/bin/env bash
# Fails on an include that reaches up a layer, and on a Qt header in a std-only library; prints
# each offending line as file:line: the include, and why.
#
# The layers, lowest first; each may include only what it names (and the standard library);
# (std) marks the std-only ones:
#   platform/core       platform/core (std)
#   platform/gui        platform
#   framework           platform/core, framework but not framework/control (std: the engine)
#   framework/control   platform, framework
#   games/G             platform/core, the engine, games/G but not games/G/control (std: rules)
#   games/G/control     platform, framework, games/G
#   shared apps         platform, framework, games, the shared apps: apps/shell, apps/dialogs,
#                       apps/settings
#   apps/P (a program)  platform, framework, games, the shared apps, apps/P
#                       (every other apps/* folder is a program; none includes another one)
#   tools/T             tools/T (build-time generators stand apart from the programs)
# Tests, benchmarks and fuzz targets may include anything and are not looked at.
#
# The one exception: tools/pictures/ResourceNames.h may be included by the board controls
# (games/G/control) and the apps. It names the resource paths under which the pictures and
# sounds that tools/pictures draws at build time are embedded; the controls and windows load
# them by those names, and tests/tools checks that every name is there. It holds constants only,
# no code and no Qt, so it is also fine in the apps' std-only libraries.
#
# Std-only: the libraries named *_core in the CMake files (platform_core, framework_core,
# othello_core, checkers_core, shell_core and each program's <name>_core, none linking Qt). The
# folders above say which files the first four are; the apps' cores share their folders with
# Qt files, so their sources are read from the CMake files. Every file a std-only source
# includes, directly or not, must include no Qt header.
set -euo pipefail
cd "$(dirname "$0")/.."

exception=tools/pictures/ResourceNames.h

sources() { # the tree's files outside tests, bench and fuzz, committed or not (not ignored)
  git ls-files --cached --others --exclude-standard -- "$@" | grep -vE '^(tests|bench|fuzz)/' |
    sort -u
}

# The apps' std-only sources: the plain file names in the SOURCES of gb_library(<x>_core ...)
# and in the CORE of gb_main_window_program(...); globbed sources are covered by the folders.
apps_core_sources() {
  local list dir
  while read -r list; do
    dir=$(dirname "$list")
    tr '\n' ' ' < "$list" | awk -v dir="$dir" '{
      gsub(/\(/, " ( "); gsub(/\)/, " ) ")
      for (i = 1; i <= NF; ++i) {
        if ($i == "gb_library" && $(i + 2) ~ /_core$/) { state = 1; i += 2; continue }
        if ($i == "gb_main_window_program") { state = 2; continue }
        if (state == 1 && $i == "SOURCES" || state == 2 && $i == "CORE") { state = 3; continue }
        if (state == 3 && $i ~ /^[A-Z_]+$/ || $i == ")") { state = 0; continue }
        if (state == 3) {
          f = $i; sub(/^\$\{CMAKE_CURRENT_SOURCE_DIR\}\//, "", f)
          if (f ~ /^[A-Za-z0-9_.\/-]+\.(cpp|h)$/) print dir "/" f
        }
      }
    }'
  done < <(sources 'apps/*CMakeLists.txt')
}

mapfile -t files < <(sources '*.h' '*.hpp' '*.cpp' '*.h.in')
[ ${#files[@]} -gt 0 ] || { echo "check-layers: no sources found"; exit 1; }

{
  printf 'file\t%s\n' "${files[@]}"
  apps_core_sources | sed 's/^/core\t/'
  # -H and -n: file:line:text for every include line.
  grep -HnE '^[[:space:]]*#[[:space:]]*include' "${files[@]}" | sed 's/^/include\t/'
} | awk -F'\t' -v exception="$exception" '
function layer(p,   a, n) {
  n = split(p, a, "/")
  if (a[1] == "platform") return n > 2 && (a[2] == "core" || a[2] == "gui") ? "platform/" a[2] : ""
  if (a[1] == "framework") return a[2] == "control" && n > 2 ? "framework/control" : "framework"
  if (a[1] == "games" && n > 2) return "games/" a[2] (a[3] == "control" && n > 3 ? "/control" : "")
  if (a[1] == "apps" && n > 2) return shared_app(a[2]) ? "shared apps" : "apps/" a[2]
  if (a[1] == "tools" && n > 2) return "tools/" a[2]
  return ""
}
function under(p, prefix) { return substr(p, 1, length(prefix)) == prefix }
# The folders both programs build on; any other folder under apps belongs to one program.
function shared_app(folder) { return folder == "shell" || folder == "dialogs" || folder == "settings" }
function shared_apps(p,   a) { return split(p, a, "/") > 2 && a[1] == "apps" && shared_app(a[2]) }
function engine(p) { return under(p, "framework/") && !under(p, "framework/control/") }
function rules_of(p, game) { return under(p, game "/") && !under(p, game "/control/") }
function allowed(from, p,   l, g) {
  l = layer(from)
  if (l == "platform/core") return under(p, "platform/core/")
  if (l == "platform/gui") return under(p, "platform/")
  if (l == "framework") return under(p, "platform/core/") || engine(p)
  if (l == "framework/control") return under(p, "platform/") || under(p, "framework/")
  if (l ~ /^games\/[^\/]+$/) return under(p, "platform/core/") || engine(p) || rules_of(p, l)
  if (l ~ /^games\/.*\/control$/) {
    g = l; sub(/\/control$/, "", g)
    return p == exception || under(p, "platform/") || under(p, "framework/") || under(p, g "/")
  }
  if (l == "shared apps" || l ~ /^apps\//)
    return p == exception || under(p, "platform/") || under(p, "framework/") ||
           under(p, "games/") || shared_apps(p) || l != "shared apps" && under(p, l "/")
  if (l ~ /^tools\//) return under(p, l "/")
  return 0
}
function std_only_folder(p,   l) {
  l = layer(p)
  return l == "platform/core" || l == "framework" || l ~ /^games\/[^\/]+$/
}
function qt_header(name) {
  return name ~ /^(Qt[A-Za-z]*\/)?Q[A-Za-z0-9_]*(\.h)?$/ || name ~ /^q[a-z0-9_]*\.h$/ ||
         name ~ /\.moc$/ || name ~ /^moc_/
}
function normal(p,   a, n, i, out, k, parts) { # folds "x/../" and "./"
  n = split(p, a, "/"); k = 0
  for (i = 1; i <= n; ++i) {
    if (a[i] == "." || a[i] == "") continue
    if (a[i] == ".." && k > 0 && parts[k] != "..") { --k; continue }
    parts[++k] = a[i]
  }
  out = ""
  for (i = 1; i <= k; ++i) out = out (i > 1 ? "/" : "") parts[i]
  return out
}
BEGIN { roots = "^(platform|framework|games|apps|tools|tests|bench|fuzz)/" }
function fail(where, text, why) { printf "%s: %s   (%s)\n", where, text, why; ++failures }

$1 == "file" { known[$2] = 1; next }
$1 == "core" { seed[$2] = "the std-only " $2; next }
$1 == "include" {
  line = $0; sub(/^include\t/, "", line)
  # file:line:text; the file names hold no colon.
  file = line; sub(/:.*/, "", file)
  rest = substr(line, length(file) + 2)
  number = rest; sub(/:.*/, "", number)
  text = substr(rest, length(number) + 2)
  sub(/^[[:space:]]+/, "", text); sub(/[[:space:]]*(\/\/.*)?$/, "", text)
  where = file ":" number
  target = ""; angled = 0
  if (match(text, /"[^"]+"/)) target = substr(text, RSTART + 1, RLENGTH - 2)
  else if (match(text, /<[^>]+>/)) { target = substr(text, RSTART + 1, RLENGTH - 2); angled = 1 }
  if (target == "") next
  n = ++count[file]; inc_where[file, n] = where; inc_text[file, n] = text
  inc_qt[file, n] = qt_header(target)
  if (angled) next
  # A quoted include is of the tree when it starts at the root, or lies beside the file.
  dir = file; sub(/\/[^\/]*$/, "", dir)
  path = ""
  if (normal(dir "/" target) in known) path = normal(dir "/" target)
  else if (normal(target) in known || normal(target) ~ roots) path = normal(target)
  if (path == "") next
  if (layer(file) == "") fail(where, text, file " lies in no layer this check knows")
  else if (!allowed(file, path)) fail(where, text, layer(file) " may not include " path)
  else inc_path[file, n] = path # only what may be included is followed below
  next
}
END {
  files = 0
  for (f in known) { ++files; if (std_only_folder(f)) seed[f] = "std-only " layer(f) }
  # Everything the std-only files include, directly or not, is std-only too.
  for (f in seed) { queue[++last] = f; root[f] = f }
  for (i = 1; i <= last; ++i) {
    f = queue[i]
    for (n = 1; n <= count[f]; ++n) {
      # In a file the std-only ones include, the first Qt header tells enough.
      if (inc_qt[f, n] && (root[f] == f || !(f in reported))) {
        fail(inc_where[f, n], inc_text[f, n], "a Qt header in " \
             (root[f] == f ? seed[f] : f ", which " seed[root[f]] " includes"))
        reported[f] = 1
      }
      p = inc_path[f, n]
      if (p != "" && !(p in root)) { root[p] = root[f]; queue[++last] = p }
    }
  }
  if (failures) { printf "check-layers: %d include(s) against the layers\n", failures; exit 1 }
  printf "check-layers: %d files, the layers hold\n", files
}'
