# Configuring and building Vantrel, each step's own output kept in a log that
# is shown only when the step fails, and each step's progress and time said
# as it goes. Sourced by ./run and ./test.

source "$(dirname "${BASH_SOURCE[0]}")/progress.sh"

# The programs, and what ./run builds: them and everything else that
# `cmake --install` copies (manual pages, the changelog).
VANTREL_PROGRAMS=(vantrel vantrel-table vantrel-replay)
VANTREL_INSTALLABLE=vantrel_installable
# How ./run configures a build of its own: without the tests and benchmarks,
# whose libraries only ./test installs.
VANTREL_PROGRAMS_ONLY=(-DVANTREL_TESTS=OFF)

# vantrel_configure DIR [CMAKE-ARGUMENT...]
vantrel_configure() {
  local dir=$1
  shift
  mkdir -p "$dir" && : >"$dir/configure.log" || return 1
  local start=$SECONDS
  if ! vantrel_logged "$dir/configure.log" vantrel_no_progress \
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"; then
    cat "$dir/configure.log" >&2
    echo "Configuring $dir/ failed: cmake's output is above, and in $dir/configure.log." >&2
    return 1
  fi
  echo "Configured $dir/ in $(vantrel_duration $((SECONDS - start)))"
}

# vantrel_build DIR [TARGET...]: the targets named, or everything.
vantrel_build() {
  local dir=$1
  shift
  local targets=() start=$SECONDS
  [ $# -eq 0 ] || targets=(--target "$@")
  : >"$dir/build.log" || return 1
  if ! vantrel_logged "$dir/build.log" vantrel_build_progress cmake --build "$dir" -j "$(nproc)" "${targets[@]}"; then
    # Ninja's progress lines say nothing about what went wrong.
    grep -v '^\[[0-9]*/[0-9]*\] ' "$dir/build.log" >&2
    echo "Building in $dir/ failed: the compiler's words are above; the whole output is in $dir/build.log." >&2
    return 1
  fi
  echo "Built in $(vantrel_duration $((SECONDS - start)))"
}

# Ninja's own count of the steps, "[n/N]": the build's progress.
vantrel_build_progress() {
  [[ $1 =~ ^\[([0-9]+/[0-9]+)\]\  ]] && VANTREL_PROGRESS="building: [${BASH_REMATCH[1]}]"
  return 0
}
