#!/usr/bin/env bash
# The Debian packages as a user installs them: builds them from the
# "package" preset in a scratch tree, unpacks each with dpkg-deb -x into a
# scratch root, and checks there
#   - every file the package lists is unpacked, nothing lies outside usr/;
#   - the control fields: version, maintainer, section, shlibs dependencies;
#   - the unpacked programs write what the build tree's programs write, on
#     the examples, with the same exit status; the version everywhere;
#   - a consumer of record_io built with pkg-config, and one with
#     find_package, against the unpacked development package alone;
#   - lintian: no error and no warning;
#   - the source tarball: the tree without builds or history.
#
#   check_packages.sh SOURCE_DIR WORK_DIR VERSION TABVAR NUMTAB CXX
set -uo pipefail
src=$1 work=$2 version=$3 tabvar=$4 numtab=$5 cxx=$6

failures=0 checks=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
check() { # check DESCRIPTION COMMAND...: one check, failed if COMMAND fails
  local what=$1
  shift
  checks=$((checks + 1))
  "$@" || fail "$what"
}
die() {
  echo "FAIL: $*"
  exit 1
}

for tool in dpkg-deb dpkg-shlibdeps dpkg-architecture lintian pkg-config cpack file readelf; do
  command -v "$tool" >/dev/null ||
    die "$tool is missing: run scripts/install-deps test (it installs lintian, dpkg-dev, pkg-config)"
done

rm -rf "$work" && mkdir -p "$work" || exit 1
build=$work/build packages=$work/packages root=$work/root

# Built as make package builds them.
cmake -S "$src" --preset package -B "$build" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; die "configure with the package preset"; }
cmake --build "$build" -j 2 >"$work/build.log" 2>&1 || { tail -50 "$work/build.log"; die "build"; }
(cd "$build" && cpack -B "$packages" && cpack --config CPackSourceConfig.cmake -B "$packages") \
  >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; die "cpack"; }

arch=$(dpkg --print-architecture)
programs_deb=$packages/tabvar-numtab_${version}_${arch}.deb
dev_deb=$packages/librecord-io-dev_${version}_${arch}.deb
tarball=$packages/tabvar-numtab-${version}.tar.xz
for file in "$programs_deb" "$dev_deb" "$tarball"; do
  [[ -f $file ]] || die "not built: $file (built: $(ls "$packages"))"
done

# --- Contents: listed = unpacked, all under usr/ -------------------------
for deb in "$programs_deb" "$dev_deb"; do
  name=$(dpkg-deb -f "$deb" Package)
  mkdir -p "$root/$name" && dpkg-deb -x "$deb" "$root/$name" || die "dpkg-deb -x $deb"
  listed=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||; s|/$||; /^$/d')
  outside=$(grep -v -E '^usr(/|$)' <<<"$listed")
  check "$name installs outside usr/: $outside" test -z "$outside"
  missing=""
  while IFS= read -r path; do
    [[ -e $root/$name/$path || -L $root/$name/$path ]] || missing+=" $path"
  done <<<"$listed"
  check "$name: listed but not unpacked:$missing" test -z "$missing"
  # The control fields that make it a Debian package.
  check "$name: version $(dpkg-deb -f "$deb" Version), not $version" \
    test "$(dpkg-deb -f "$deb" Version)" = "$version"
  check "$name: no maintainer" grep -q '<.*@.*>' <<<"$(dpkg-deb -f "$deb" Maintainer)"
  check "$name: no source package" test "$(dpkg-deb -f "$deb" Source)" = tabvar-numtab
  check "$name: no copyright file" test -s "$root/$name/usr/share/doc/$name/copyright"
  check "$name: copyright file does not license its files under Expat" \
    grep -Pzq 'Files: \*\nCopyright: [^\n]*\nLicense: Expat\n' "$root/$name/usr/share/doc/$name/copyright"
  check "$name: changelog does not start with version $version" \
    grep -q "^tabvar-numtab ($version) " <(zcat "$root/$name/usr/share/doc/$name/changelog.gz")
done
p=$root/tabvar-numtab d=$root/librecord-io-dev
check "tabvar-numtab: section $(dpkg-deb -f "$programs_deb" Section)" \
  test "$(dpkg-deb -f "$programs_deb" Section)" = utils
check "librecord-io-dev: section $(dpkg-deb -f "$dev_deb" Section)" \
  test "$(dpkg-deb -f "$dev_deb" Section)" = libdevel
# From dpkg-shlibdeps: the programs link the C library dynamically.
check "tabvar-numtab: depends '$(dpkg-deb -f "$programs_deb" Depends)', not on libc6" \
  grep -q 'libc6 (>= ' <<<"$(dpkg-deb -f "$programs_deb" Depends)"
# The Word export's archive and compression are linked in, all but zlib:
# no zip library, and zlib1g from tabvar's dynamic symbols.
check "tabvar-numtab: depends '$(dpkg-deb -f "$programs_deb" Depends)', on a zip library" \
  bash -c '! grep -Eq "libzip|libminizip" <<<"$1"' _ "$(dpkg-deb -f "$programs_deb" Depends)"
check "tabvar-numtab: depends '$(dpkg-deb -f "$programs_deb" Depends)', not on zlib1g" \
  grep -q 'zlib1g (>= ' <<<"$(dpkg-deb -f "$programs_deb" Depends)"
for file in usr/bin/tabvar usr/bin/numtab usr/share/man/man1/tabvar.1.gz usr/share/man/man1/numtab.1.gz \
  usr/share/bash-completion/completions/tabvar usr/share/bash-completion/completions/numtab \
  usr/share/doc/tabvar/tabvar.schema.json usr/share/doc/numtab/numtab.schema.json; do
  check "tabvar-numtab lacks $file" test -f "$p/$file"
done
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for file in usr/include/record_io/record_writer.h "usr/lib/$multiarch/librecord_io.a" \
  "usr/lib/$multiarch/cmake/record_io/record_io-config.cmake" "usr/lib/$multiarch/pkgconfig/record_io.pc" \
  usr/bin/recfmt usr/share/man/man1/recfmt.1.gz usr/share/bash-completion/completions/recfmt; do
  check "librecord-io-dev lacks $file" test -f "$d/$file"
done
# The library's own internals stay out of the installed headers.
check "librecord-io-dev installs record_io/detail/" test ! -e "$d/usr/include/record_io/detail"
check "the programs are not stripped" bash -c "! file -L '$p/usr/bin/tabvar' '$p/usr/bin/numtab' '$d/usr/bin/recfmt' | grep -q 'not stripped'"
for file in "$p/usr/bin/tabvar" "$p/usr/bin/numtab" "$d/usr/bin/recfmt" "$d"/usr/lib/*/librecord_io.a; do
  check "$file keeps a .comment or .note section" \
    bash -c "! readelf -W -S '$file' | grep -q -E '\] \.(comment|note) '"
done

# --- The version, from the project version everywhere ---------------------
for program in tabvar numtab; do
  check "$program --version: $("$p/usr/bin/$program" --version)" \
    test "$("$p/usr/bin/$program" --version)" = "$program $version"
  th=$(zcat "$p/usr/share/man/man1/$program.1.gz" | head -1)
  check "$program.1: $th" grep -q "\"$program $version\"" <<<"$th"
  # The rest of the page is the one in docs/man/.
  check "$program.1 differs from docs/man/$program.1 below .TH" \
    cmp -s <(zcat "$p/usr/share/man/man1/$program.1.gz" | tail -n +2) <(tail -n +2 "$src/docs/man/$program.1")
  check "completion for $program is not the source's" \
    cmp -s "$p/usr/share/bash-completion/completions/$program" "$src/completion/tabvar-numtab.bash"
done

# recfmt comes with the library: its version, manual page and completion.
check "recfmt --version: $("$d/usr/bin/recfmt" --version)" \
  test "$("$d/usr/bin/recfmt" --version)" = "recfmt $version"
check "recfmt.1: $(zcat "$d/usr/share/man/man1/recfmt.1.gz" | head -1)" \
  grep -q "\"recfmt $version\"" <(zcat "$d/usr/share/man/man1/recfmt.1.gz" | head -1)
check "recfmt.1 differs from docs/man/recfmt.1 below .TH" \
  cmp -s <(zcat "$d/usr/share/man/man1/recfmt.1.gz" | tail -n +2) <(tail -n +2 "$src/docs/man/recfmt.1")
check "completion for recfmt is not the source's" \
  cmp -s "$d/usr/share/bash-completion/completions/recfmt" "$src/completion/recfmt.bash"
check "librecord-io-dev: depends '$(dpkg-deb -f "$dev_deb" Depends)', not on libc6 (recfmt)" \
  grep -q 'libc6 (>= ' <<<"$(dpkg-deb -f "$dev_deb" Depends)"
check "the unpacked recfmt does not write '   42 -1.50'" \
  test "$("$d/usr/bin/recfmt" '(I5,F6.2)' 42 -1.5)" = "   42 -1.50"
check "the unpacked recfmt --list does not read '1,,2*3'" \
  test "$(printf '1,,2*3\n' | "$d/usr/bin/recfmt" --list | tr '\n' ' ')" = "1  3 3 "

# --- The unpacked programs against the build tree's -----------------------
same_run() { # same_run DIR INPUT ARGS...: both programs' output, diagnostics and status agree
  local dir=$1 input=$2 name a b
  shift 2
  name=$(basename "$1")
  a=$(cd "$dir" && "$@" <"$input" 2>"$work/stderr" | od -An -tx1; echo "status ${PIPESTATUS[0]}"; cat "$work/stderr")
  set -- "$p/usr/bin/$name" "${@:2}"
  b=$(cd "$dir" && "$@" <"$input" 2>"$work/stderr" | od -An -tx1; echo "status ${PIPESTATUS[0]}"; cat "$work/stderr")
  checks=$((checks + 1))
  [[ -n $a && $a == "$b" ]] || fail "$name ${*:2} < $input: the unpacked program differs from the build tree's"
}
ex=$src/examples
for card in english.card french.card list.card; do
  same_run "$ex/tabvar" "$card" "$tabvar"
done
for format in csv scsv markdown latex html json svg; do
  same_run "$ex/tabvar" english.card "$tabvar" --format "$format"
done
same_run "$ex/tabvar" english.card "$tabvar" --encoding utf-8 --eol lf
same_run "$ex/tabvar" french.card "$tabvar" --check
same_run "$ex/numtab" boxcox.f "$numtab"
same_run "$ex/numtab" faults.f "$numtab" --end-any-case --strict
same_run "$ex/numtab" /dev/null "$numtab" --check boxcox.f faults.f
same_run "$ex/numtab" /dev/null "$numtab" --xref --format json boxcox.f faults.f

# --- Consumers of the unpacked record_io ----------------------------------
# 1X, A8, I5, F10.2 and D12.3 of the name, 42 and 12345.67, then CR LF;
# 42 in a prepared cell; the values read list-directed.
expected=$(printf ' SURF       42  12345.67   0.123D+05\r\n [    42]\r\n 7 7 5 it'"'"'s\r\n' | od -An -tx1)
# The file says prefix=/usr, as installed; the unpacked tree is a sysroot.
pc_dir=$d/usr/lib/$multiarch/pkgconfig
check "record_io.pc: $(grep '^prefix=' "$pc_dir/record_io.pc")" grep -qx 'prefix=/usr' "$pc_dir/record_io.pc"
export PKG_CONFIG_LIBDIR=$pc_dir PKG_CONFIG_SYSROOT_DIR=$d
check "pkg-config --modversion: $(pkg-config --modversion record_io)" \
  test "$(pkg-config --modversion record_io)" = "$version"
cflags=$(pkg-config --cflags record_io) libs=$(pkg-config --libs record_io)
check "pkg-config --cflags '$cflags' does not point into the unpacked package" \
  grep -q -- "-I$d/usr/include" <<<"$cflags"
check "pkg-config --libs '$libs' does not point into the unpacked package" \
  grep -q -- "-L$d/usr/lib/$multiarch " <<<"$libs "
# shellcheck disable=SC2086
if "$cxx" $cflags "$src/tests/consumer/main.cc" -o "$work/pc-consumer" $libs 2>"$work/pc-consumer.log"; then
  check "pkg-config consumer output" test "$("$work/pc-consumer" | od -An -tx1)" = "$expected"
else
  cat "$work/pc-consumer.log"
  fail "the pkg-config consumer does not build: $cxx $cflags main.cc $libs"
fi
unset PKG_CONFIG_LIBDIR PKG_CONFIG_SYSROOT_DIR

# Only the unpacked package is searched: the consumer must not find a build tree.
if cmake -S "$src/tests/consumer" -B "$work/cmake-consumer" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_PREFIX_PATH="$d/usr" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
  -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF >"$work/cmake-consumer.log" 2>&1 &&
  cmake --build "$work/cmake-consumer" >>"$work/cmake-consumer.log" 2>&1; then
  check "find_package consumer output" test "$("$work/cmake-consumer/consumer" | od -An -tx1)" = "$expected"
  check "find_package found record_io outside the unpacked package" \
    grep -q "record_io_DIR:PATH=$d/usr/lib/" "$work/cmake-consumer/CMakeCache.txt"
else
  cat "$work/cmake-consumer.log"
  fail "the find_package consumer does not build"
fi

# --- lintian ---------------------------------------------------------------
lintian --fail-on error,warning --tag-display-limit 0 "$programs_deb" "$dev_deb" >"$work/lintian.log" 2>&1
status=$?
check "lintian (status $status): $(cat "$work/lintian.log")" test "$status" -eq 0
grep -E '^[EW]: ' "$work/lintian.log"

# --- Source tarball ---------------------------------------------------------
contents=$(tar -tJf "$tarball")
for file in CMakeLists.txt CMakePresets.json CHANGELOG.md LICENSE cmake/Package.cmake record_io/layout.h \
  completion/tabvar-numtab.bash; do
  check "source tarball lacks $file" grep -qx "tabvar-numtab-$version/$file" <<<"$contents"
done
check "source tarball holds builds or history: $(grep -E '/(build[^/]*|\.git)/' <<<"$contents" | head -3)" \
  bash -c "! grep -qE '^[^/]+/(build[^/]*|\.git)/' <<<'$contents'"

echo "packages: $((checks - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
