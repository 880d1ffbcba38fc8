# Configuring and building Vantrel, each step's own output kept in a log that
# is shown only when the step fails. Sourced by ./run and ./test.

# The programs, all that ./run builds.
VANTREL_PROGRAMS=(vantrel vantrel-table vantrel-replay)
# How ./run configures a build of its own: without the tests and benchmarks,
# whose libraries only ./test installs.
VANTREL_PROGRAMS_ONLY=(-DVANTREL_TESTS=OFF)

# vantrel_configure DIR [CMAKE-ARGUMENT...]
vantrel_configure() {
  local dir=$1
  shift
  mkdir -p "$dir"
  if ! cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >"$dir/configure.log" 2>&1; then
    cat "$dir/configure.log" >&2
    echo "Configuring $dir/ failed: cmake's output is above, and in $dir/configure.log." >&2
    return 1
  fi
}

# vantrel_build DIR [TARGET...]: the targets named, or everything.
vantrel_build() {
  local dir=$1
  shift
  local targets=()
  [ $# -eq 0 ] || targets=(--target "$@")
  if ! cmake --build "$dir" -j "$(nproc)" "${targets[@]}" >"$dir/build.log" 2>&1; then
    # Ninja's progress lines say nothing about what went wrong.
    grep -v '^\[[0-9]*/[0-9]*\] ' "$dir/build.log" >&2
    echo "Building in $dir/ failed: the compiler's words are above; the whole output is in $dir/build.log." >&2
    return 1
  fi
}
