# Shared by the scripts: configure a build folder (the options apply on its first
# configuration; later runs keep them and only pick up new folders), then build it.
configure_dir() { # DIR [cmake options...]
  local dir=$1; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@" || return 1
  else
    cmake -S . -B "$dir" > /dev/null || return 1
  fi
}

configure_and_build() { # DIR [cmake options...]
  configure_dir "$@" && cmake --build "$1" --parallel "$(nproc)"
}
