#!/usr/bin/env bash
# Drives the bash completion of tabvar and numtab as bash does on <TAB>:
# sets COMP_WORDS and COMP_CWORD, calls the completion function, reads
# COMPREPLY. First a table of command lines and their completions, then
# each program's option table against the options its --help lists, so
# that an option added without completion fails here.
#
#   check_completion.sh COMPLETION_SCRIPT TABVAR NUMTAB SCRATCH_DIR
set -uo pipefail
# The expected lists below are in byte order.
export LC_ALL=C
script=$1 tabvar=$2 numtab=$3 scratch=$4

rm -rf "$scratch" && mkdir -p "$scratch/sub" && cd "$scratch" || exit 1
touch a.f b.txt sub/c.f
# shellcheck source=/dev/null
source "$script" && declare -F _tabvar _numtab >/dev/null || { echo "FAIL: $script does not define _tabvar and _numtab"; exit 1; }

failures=0 checks=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# complete LINE: the sorted completions of LINE with the cursor at its end.
# LINE is split into words as bash splits it ("--opt=v" into "--opt" "=" "v");
# a trailing blank starts an empty word.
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
  # "--opt=" leaves "" after "=" from the split above; bash does the same.
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  "_${words[0]}"
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {
  local line=$1 expected=$2 got
  checks=$((checks + 1))
  got=$(complete_line "$line")
  [[ $got == "$expected" ]] || fail "'$line<TAB>': got '$got', expected '$expected'"
}

tabvar_all="--caption --check --decimal-mark --digits --drop --encoding --eol --format --gof --group --help --keep --label --latex-label --model-names --no-stars --no-warnings --note --output --parts --standalone --stars --statistic --strict --table --title --version -f -h -o"

# Command line | completions, in byte order.
expect "numtab --format " "json sarif text"
expect "numtab --format=" "json sarif text"
expect "numtab --format=j" "json"
expect "numtab --check --format json b" "b.txt"
expect "numtab " "a.f b.txt sub"
expect "numtab --xref sub/" "sub/c.f"
expect "numtab -j " ""
expect "numtab --jobs=" ""
expect "numtab --c" "--check"
expect "numtab --end" "--end-any-case"
expect "tabvar --no" "--no-stars --no-warnings --note"
expect "tabvar -f m" "markdown"
expect "tabvar --format " "csv docx html json latex markdown scsv svg text"
expect "tabvar --table " "full summary"
expect "tabvar --statistic=" "ci none p se t"
expect "tabvar --decimal-mark c" "comma"
expect "tabvar --gof " ""
expect "tabvar --encoding " "latin1 utf-8"
expect "tabvar --eol=c" "crlf"
expect "tabvar -o " "a.f b.txt sub"
expect "tabvar --output=b" "b.txt"
expect "tabvar --st" "--standalone --stars --statistic --strict"
expect "tabvar --sta" "--standalone --stars --statistic"
expect "tabvar --stan" "--standalone"
expect "tabvar --strict -" "$tabvar_all"
expect "tabvar < " "a.f b.txt sub"
expect "numtab a.f > s" "sub"

# Against --help: the options listed there ("  -f,--format VALUE  text" lines)
# are the options completed; a listed choice {a,b} is completed as its
# values; an option with a value completes no option names after it, a
# flag does.
check_against_help() {
  local program=$1 binary=$2 line head names metavar name choices
  local -a listed=()
  while IFS= read -r line; do
    [[ $line =~ ^\ \ - ]] || continue
    head=${line#  }
    head=${head%%  *}
    names=${head%% *}
    metavar=""
    [[ $head == *" "* ]] && metavar=${head#* }
    IFS=, read -ra split <<<"$names"
    listed+=("${split[@]}")
    for name in "${split[@]}"; do
      checks=$((checks + 1))
      if [[ $metavar =~ \{([^}]*)\} ]]; then
        choices=$(tr ',' '\n' <<<"${BASH_REMATCH[1]}" | sort | tr '\n' ' ' | sed 's/ $//')
        got=$(complete_line "$program $name ")
        [[ $got == "$choices" ]] ||
          fail "$program $name: completes '$got', --help lists '$choices'"
      elif [[ -n $metavar ]]; then
        got=$(complete_line "$program $name -")
        [[ -z $got ]] || fail "$program $name takes a value ($metavar), completion offers '$got'"
      else
        got=$(complete_line "$program $name -")
        [[ " $got " == *" $name "* ]] ||
          fail "$program $name is a flag, completion after it offers '$got'"
      fi
    done
  done < <("$binary" --help)

  checks=$((checks + 1))
  local want got_all
  want=$(printf '%s\n' "${listed[@]}" | sort | tr '\n' ' ' | sed 's/ $//')
  got_all=$(complete_line "$program -")
  [[ -n $want && $got_all == "$want" ]] ||
    fail "$program: completion has options '$got_all', --help lists '$want'"
}
check_against_help tabvar "$tabvar"
check_against_help numtab "$numtab"

echo "completion: $((checks - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
