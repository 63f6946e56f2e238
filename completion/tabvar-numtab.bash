# bash completion for tabvar and numtab                    -*- shell-script -*-
# Installed as .../bash-completion/completions/tabvar and .../numtab (the
# same file: bash-completion loads it for either program, and it sets up
# both). Works without the bash-completion package too: source this file.

# The options of each program, one entry per option: its names, then after
# "=" what its value is: a list of the words it accepts, "@file" for a file
# name, "@number" for a number and "@text" for any other text to type. No
# "=": a flag.
# tests/completion/ checks these tables against each program's --help.
_tabvar_options=(
  "-h --help"
  "--version"
  "-f --format=text csv scsv markdown latex html json docx svg"
  "--encoding=latin1 utf-8"
  "--eol=crlf lf"
  "--standalone"
  "-o --output=@file"
  "--table=full summary"
  "--model-names=@text"
  "--group=@text"
  "--statistic=t se p ci none"
  "--stars=@text"
  "--no-stars"
  "--gof=@text"
  "--digits=@number"
  "--decimal-mark=comma point"
  "--keep=@text"
  "--drop=@text"
  "--label=@text"
  "--parts=@text"
  "--title=@text"
  "--note=@text"
  "--caption=@text"
  "--latex-label=@text"
  "--strict"
  "--no-warnings"
  "--check"
)

_numtab_options=(
  "-h --help"
  "--version"
  "--check"
  "--xref"
  "--format=text json sarif"
  "-j --jobs=@number"
  "--end-any-case"
  "--strict"
  "--no-warnings"
  "--renumber"
  "--start=@number"
  "--step=@number"
  "--in-place"
  "--dry-run"
)

# tabvar takes no operands (its input is standard input); numtab takes
# source files, - for standard input.
_tabvar() {
  _tabvar_numtab_complete _tabvar_options no-operands
}
_numtab() {
  _tabvar_numtab_complete _numtab_options files
}
complete -F _tabvar tabvar
complete -F _numtab numtab

# Completes the current word from an option table.
# $1: the name of the option table; $2: "files" when the program takes file
# operands, "no-operands" otherwise.
_tabvar_numtab_complete() {
  local -n table=$1
  local operands=$2
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=""
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()

  # --option=value: bash splits it at '=' into "--option" "=" "value".
  if [[ $cur == "=" ]]; then
    prev=${COMP_WORDS[COMP_CWORD - 1]}
    cur=""
  elif [[ $prev == "=" ]] && ((COMP_CWORD > 1)); then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  fi

  local entry names value name
  local -a all=()
  for entry in "${table[@]}"; do
    names=${entry%%=*}
    value=""
    [[ $entry == *=* ]] && value=${entry#*=}
    for name in $names; do
      all+=("$name")
      if [[ -n $value && $name == "$prev" ]]; then
        if [[ $value == "@file" ]]; then
          compopt -o filenames 2>/dev/null
          mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        elif [[ $value != @* ]]; then
          mapfile -t COMPREPLY < <(compgen -W "$value" -- "$cur")
        fi
        # "@number" and the like: a value to type, nothing to offer.
        return 0
      fi
    done
  done

  # After a redirection the shell opens a file.
  case $prev in
    '<' | '>' | '>>' | '2>' | '2>>' | '&>')
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return 0
      ;;
  esac

  if [[ $cur == -* || $operands != files ]]; then
    mapfile -t COMPREPLY < <(compgen -W "${all[*]}" -- "$cur")
  else
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  fi
  return 0
}
