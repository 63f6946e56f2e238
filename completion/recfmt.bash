# bash completion for recfmt                               -*- shell-script -*-
# Installed as .../bash-completion/completions/recfmt, where
# bash-completion loads it on demand; or source this file.
#
# Options stand before the layout; after it every word is a value, which
# nothing completes. tests/completion/ checks the options against
# recfmt --help.
_recfmt() {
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

  case $prev in
    --eol)
      mapfile -t COMPREPLY < <(compgen -W "crlf lf" -- "$cur")
      return 0
      ;;
    --items) return 0 ;;
    '<' | '>' | '>>' | '2>' | '2>>' | '&>')
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return 0
      ;;
  esac

  # A word before this one that is neither an option nor an option's value
  # is the layout: values follow it.
  local i word
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    case $word in
      --) return 0 ;;
      --eol | --items)
        ((i++))
        [[ ${COMP_WORDS[i]} == "=" ]] && ((i++))
        ;;
      -*) ;;
      *) return 0 ;;
    esac
  done
  [[ $cur == -* ]] &&
    mapfile -t COMPREPLY < <(compgen -W "--read --list --items --eol -h --help --version" -- "$cur")
  return 0
}
complete -F _recfmt recfmt
