#!/usr/bin/env bash
# run-bench's helpers: a failed command gives no time but its failure, and
# the single- and two-core figures run on cores the run was given.
set -u
. "$1"
fail() { echo "FAIL: $*"; exit 1; }

t=$(seconds true) || fail "true failed"
[[ $t =~ ^[0-9]*\.[0-9]+$ ]] || fail "no time for true: '$t'"
err=$( { t=$(seconds sh -c 'echo why >&2; exit 3'); echo "status $?" >&2; echo "time '$t'" >&2; } 2>&1)
[[ $err == *"run-bench: failed (exit 3): sh -c"* ]] || fail "the failure is not named: $err"
[[ $err == *why* ]] || fail "what the command said is lost: $err"
[[ $err == *"status 3"* ]] || fail "the status is not the command's: $err"
[[ $err == *"time ''"* ]] || fail "a time for a failed command: $err"
went=$(bash -ec '. "$1"; x=$(seconds false); echo "went on after $x"' _ "$1" 2>/dev/null)
[ -z "$went" ] || fail "run-bench would go on after a failure: $went"

for c in "0-3:0" "2-5,8:2" "7:7" "3,1:3" "12-15:12"; do
  [ "$(first_core "${c%%:*}")" = "${c##*:}" ] || fail "first core of ${c%%:*}: $(first_core "${c%%:*}")"
done
for c in "2:0-3:0,1" "2:2,5-7:2,5" "3:7:7" "2:3,1:3,1" "1:12-15:12" "4:1-2,9:1,2,9"; do
  IFS=: read -r n list want <<<"$c"
  [ "$(first_cores "$n" "$list")" = "$want" ] || fail "first $n cores of $list: $(first_cores "$n" "$list")"
done
taskset -c "$(first_cores 2)" true || fail "the first two cores $(first_cores 2) are not this process's"
own=$(first_core)
taskset -c "$own" true || fail "first core $own is not this process's"
[ "$(median 5 1 3)" = 3 ] && [ "$(median 2 9 4 7)" = 4 ] || fail "median"
echo ok
