#!/usr/bin/env bash
# The rerun wrapper on a stand-in program whose runs fail as a table says: it reruns only a run
# whose leak checker broke, once, and keeps only the last run's output.
# Usage: rerun-if-leak-check-broke-test.sh WRAPPER
set -euo pipefail
wrapper=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stand-in: run N takes the N-th word of $work/plan: broke, leak or fine.
cat >"$work/program" <<'PROGRAM'
#!/usr/bin/env bash
count_file=$1/count
count=$(( $(cat "$count_file" 2>/dev/null || echo 0) + 1 ))
echo "$count" >"$count_file"
outcome=$(cut -d' ' -f"$count" "$1/plan")
echo "run $count"
case $outcome in
  broke) echo "Tracer caught signal 11: addr=0x16f0" >&2
         echo "==1==LeakSanitizer has encountered a fatal error." >&2; exit 134 ;;
  leak) echo "==1==ERROR: LeakSanitizer: detected memory leaks" >&2; exit 23 ;;
  *) exit 0 ;;
esac
PROGRAM
chmod +x "$work/program"

failed=0
# plan | wrapper's exit | its stdout | runs made
while IFS='|' read -r plan status out runs; do
  echo "$plan" >"$work/plan"
  rm -f "$work/count"
  set +e
  got_out=$(bash "$wrapper" "$work/program" "$work" 2>/dev/null)
  got_status=$?
  set -e
  got_runs=$(cat "$work/count")
  if [[ $got_status != "$status" || $got_out != "$out" || $got_runs != "$runs" ]]; then
    echo "plan '$plan': exit $got_status, output '$got_out', $got_runs runs; expected exit $status, '$out', $runs runs"
    failed=1
  fi
done <<'TABLE'
fine|0|run 1|1
leak|23|run 1|1
broke fine|0|run 2|2
broke leak|23|run 2|2
broke broke fine|134|run 2|2
TABLE
exit $failed
