# numtab written in awk, as a yardstick for numtab's speed: the same
# listing, byte for byte (CR LF line ends, the same columns), from the same
# fixed-form source on standard input.
#
#   awk -f numtab.awk < source.f > listing
#
# Bytes are compared as awk compares strings; on the plain ASCII sources
# the generator writes this is the byte order numtab sorts by.

BEGIN {
  blanks = sprintf("%72s", "")
  rule = "======================================================================"
  module = 1
  lines = 0
  nlab = 0
}

{
  line = $0
  n = length(line)
  # A CR right before the LF belongs to the line end, not to the record.
  if (n > 0 && substr(line, n, 1) == "\r") line = substr(line, 1, --n)
  # Only the first 72 columns count; a shorter line reads as padded.
  if (n < 72) line = line substr(blanks, 1, 72 - n)
  else if (n > 72) line = substr(line, 1, 72)

  if (++lines == 1) printf "MODULE %s : %s\r\n", count(module, 3), substr(line, 7)
  if (substr(line, 7, 5) == "end  ") {
    report()
    next
  }
  first = substr(line, 1, 1)
  if (first == "\t" || first == "*" || first == "C" || first == "c") next
  field = substr(line, 1, 5)
  if (field !~ /[0-9]/) next
  # Right-adjusted: the trailing blanks move to the front.
  sub(/ +$/, "", field)
  label[++nlab] = substr(blanks, 1, 5 - length(field)) field
}

# An Iw field: right-justified, or w asterisks when it does not fit.
function count(value, width) {
  if (length(value "") > width) return substr("*****", 1, width)
  return sprintf("%" width "d", value)
}

function report(    i, text) {
  printf "\r\nNUMBER OF LINES IN MODULE:%s\r\n", count(lines, 5)
  printf "\r\nNUMBER OF LABELS USED    :%s\r\n\r\n", count(nlab, 5)
  sort_labels(nlab)
  text = ""
  for (i = 1; i <= nlab; ++i) {
    text = text "  " label[i]
    if (i % 10 == 0 || i == nlab) {
      printf "%s\r\n", text
      text = ""
    }
  }
  printf "\r\n%s\r\n\r\n", rule
  lines = 0
  nlab = 0
  ++module
}

# Heapsort of label[1..n], into the order numtab sorts them.
function sort_labels(n,    l, ir, t, i, j) {
  if (n < 2) return
  l = int(n / 2) + 1
  ir = n
  for (;;) {
    if (l > 1) {
      t = label[--l]
    } else {
      t = label[ir]
      label[ir] = label[1]
      if (--ir == 1) {
        label[1] = t
        return
      }
    }
    i = l
    j = l + l
    while (j <= ir) {
      if (j < ir && label[j] < label[j + 1]) ++j
      if (t < label[j]) {
        label[i] = label[j]
        i = j
        j += j
      } else {
        j = ir + 1
      }
    }
    label[i] = t
  }
}
