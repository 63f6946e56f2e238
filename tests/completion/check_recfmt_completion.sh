#!/usr/bin/env bash
# Drives recfmt's bash completion as bash does on <TAB> (COMP_WORDS,
# COMP_CWORD, COMPREPLY): a table of command lines and their completions,
# then the options completed against the options recfmt --help lists.
#
#   check_recfmt_completion.sh COMPLETION_SCRIPT RECFMT
set -uo pipefail
export LC_ALL=C
script=$1 recfmt=$2
# shellcheck source=/dev/null
source "$script" && declare -F _recfmt >/dev/null || { echo "FAIL: $script does not define _recfmt"; exit 1; }

failures=0 checks=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The sorted completions of LINE with the cursor at its end; "--opt=v" is
# split as bash splits it, a trailing blank starts an empty word.
complete_line() {
  local line=$1 word
  local -a words=()
  for word in $line; do
    if [[ $word == --*=* ]]; then
      words+=("${word%%=*}" "=" "${word#*=}")
    else
      words+=("$word")
    fi
  done
  [[ $line == *" " ]] && words+=("")
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  COMPREPLY=()
  _recfmt
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {
  local line=$1 expected=$2 got
  checks=$((checks + 1))
  got=$(complete_line "$line")
  [[ $got == "$expected" ]] || fail "'$line<TAB>': got '$got', expected '$expected'"
}

all="--eol --help --items --list --read --version -h"
expect "recfmt -" "$all"
expect "recfmt --r" "--read"
expect "recfmt --eol " "crlf lf"
expect "recfmt --eol=c" "crlf"
expect "recfmt --items " ""
expect "recfmt --read --items 3 -" "$all"
expect "recfmt --eol lf -" "$all"
# After the layout, words are values.
expect "recfmt (I5) -" ""
expect "recfmt --read (I5) -" ""
expect "recfmt -- -" ""

# Every option --help lists ("  --eol {crlf,lf}  ...", "  -h,--help  ...")
# is completed, and no other; a listed choice completes as its values.
listed=()
while IFS= read -r line; do
  [[ $line =~ ^\ \ - ]] || continue
  head=${line#  }
  head=${head%%  *}
  names=${head%% *}
  IFS=, read -ra split <<<"$names"
  listed+=("${split[@]}")
  if [[ $head =~ \{([^}]*)\} ]]; then
    checks=$((checks + 1))
    choices=$(tr ',' '\n' <<<"${BASH_REMATCH[1]}" | sort | tr '\n' ' ' | sed 's/ $//')
    got=$(complete_line "recfmt ${split[0]} ")
    [[ $got == "$choices" ]] || fail "recfmt ${split[0]}: completes '$got', --help lists '$choices'"
  fi
done < <("$recfmt" --help)
checks=$((checks + 1))
want=$(printf '%s\n' "${listed[@]}" | sort | tr '\n' ' ' | sed 's/ $//')
[[ $want == "$all" ]] || fail "recfmt: completion has options '$all', --help lists '$want'"

echo "completion: $((checks - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
