# How ./run and ./test say what they are doing: a long step's own output
# goes to its log, and what the user sees is its progress and how long it
# took. Sourced by scripts/packages.sh and scripts/build.sh.

# A progress line is rewritten in place on a terminal; elsewhere (a log, a
# pipe, CI) a new line is printed when the progress has changed, at most
# this often.
VANTREL_PROGRESS_EVERY=10

# vantrel_duration SECONDS: "42 s", "3 min 5 s".
vantrel_duration() {
  if [ "$1" -lt 60 ]; then
    echo "$1 s"
  else
    echo "$(($1 / 60)) min $(($1 % 60)) s"
  fi
}

# vantrel_logged LOG PROGRESS COMMAND...
# Runs COMMAND with its output (both streams) appended to LOG. Each line it
# writes is handed to the function PROGRESS, which sets VANTREL_PROGRESS to
# the progress it shows (or leaves it); the progress is shown as above. Returns COMMAND's
# status. Ctrl+C reaches COMMAND as it would in the foreground.
vantrel_logged() {
  local log=$1 progress=$2
  shift 2
  "$@" </dev/null 2>&1 | vantrel_show_progress "$log" "$progress"
  return "${PIPESTATUS[0]}"
}

# vantrel_show_progress LOG PROGRESS: the reading side of vantrel_logged.
vantrel_show_progress() {
  local log=$1 progress=$2 line text shown="" at=-$VANTREL_PROGRESS_EVERY terminal="" out
  [ -t 1 ] && terminal=yes
  VANTREL_PROGRESS=""
  exec {out}>>"$log"
  while IFS= read -r line; do
    printf '%s\n' "$line" >&"$out"
    "$progress" "$line"
    text=$VANTREL_PROGRESS
    [ -n "$text" ] && [ "$text" != "$shown" ] || continue
    if [ -n "$terminal" ]; then
      printf '\r\033[K  %s' "$text"
      shown=$text
      continue
    fi
    [ $((SECONDS - at)) -ge "$VANTREL_PROGRESS_EVERY" ] || continue
    echo "  $text"
    shown=$text at=$SECONDS
  done
  exec {out}>&-
  [ -z "$terminal" ] || [ -z "$shown" ] || printf '\r\033[K'
}

# For a step that shows no progress of its own, only its time.
vantrel_no_progress() { :; }
