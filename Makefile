# Thin driver over CMake + Ninja; each build is a preset of CMakePresets.json
# (cmake --preset NAME, which an IDE finds too).
#   make demo   builds the two programs in build-release/ and runs them on examples/:
#               tabvar's English report and numtab's listing, shown in UTF-8.
#   make test   builds with g++ and with clang++ (warnings are errors), runs
#               the whole suite on both, the clang build under
#               AddressSanitizer and UndefinedBehaviorSanitizer.
#   make fuzz   builds the libFuzzer targets (clang++) in build-fuzz/ and runs each
#               for FUZZ_SECONDS (default 60) from its seed corpus in fuzz/corpus/.
#   make fuzz-smoke  the same, FUZZ_SMOKE_SECONDS (default 20) each: CI's short run.
#   make coverage  the suite under clang's source-based coverage (build-cov/);
#               prints the line and branch coverage of record_io/.
#   make build  a plain optimised build in build/ (programs in build/tabvar/ and build/numtab/).
#   make bench  an optimised build with the benchmarks in build-bench/, then the
#               whole-process and field-conversion benchmarks (bench/run_bench.sh);
#               needs Google Benchmark (libbenchmark-dev) and about 400 MB in build-bench/.
#   make install  builds build-release/ and installs the programs, their manual pages
#               and bash completion, and record_io (library, headers, CMake package,
#               pkg-config file) under PREFIX (default /usr/local; DESTDIR is honoured).
#   make package  the Debian packages tabvar-numtab and librecord-io-dev and the
#               source tarball, in build-pkg/packages/.
# Each target first checks for the Debian packages it needs and installs the
# missing ones (scripts/install-deps; SKIP_INSTALL_DEPS=1 skips that).
SHELL := /bin/bash
BUILD ?= build
RELEASE_BUILD ?= build-release
PREFIX ?= /usr/local
BENCH_BUILD ?= build-bench
JOBS ?= 2
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 20
FUZZ_TARGETS = layout_writer conversions namelist tabvar_run numtab_run numtab_check numtab_renumber numtab_flow differential list_input

DEPS = scripts/install-deps

.PHONY: coverage fuzz fuzz-smoke fuzz-build all build test test-gcc test-sanitize bench clean release demo install package

all: build

build:
	$(DEPS) build
	cmake --preset default -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS)

# The programs alone, optimised, without the tests (no GoogleTest needed).
release:
	$(DEPS) demo
	cmake --preset release -B $(RELEASE_BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

demo: release
	@examples/run-demo.sh $(RELEASE_BUILD)

install: release
	cmake --install $(RELEASE_BUILD) --prefix $(PREFIX)

test: test-gcc test-sanitize

test-gcc:
	$(DEPS) test
	cmake --preset test-gcc
	cmake --build --preset test-gcc -j $(JOBS)
	ctest --preset test-gcc -j $(JOBS)

# ASAN_OPTIONS and UBSAN_OPTIONS are set by the test preset.
test-sanitize:
	$(DEPS) test
	cmake --preset test-sanitize
	cmake --build --preset test-sanitize -j $(JOBS)
	ctest --preset test-sanitize -j $(JOBS)

bench:
	$(DEPS) bench
	cmake --preset bench -B $(BENCH_BUILD)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target bench_programs
	bench/run_bench.sh $(BENCH_BUILD)

# Installed under /usr with Debian's hardening flags (the package preset).
package:
	$(DEPS) package
	cmake --preset package
	cmake --build --preset package -j $(JOBS)
	rm -rf build-pkg/packages
	cpack --preset package
	cpack --preset source
	@ls -l build-pkg/packages/*.deb build-pkg/packages/*.tar.xz

clean:
	rm -rf $(BUILD) build-gcc build-asan $(BENCH_BUILD) $(RELEASE_BUILD) build-pkg

fuzz-build:
	$(DEPS) fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

# Each target mutates a scratch copy of its seeds; a crash leaves its input
# in build-fuzz/ and fails the run.
fuzz: fuzz-build
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t && \
	  echo "== $$t ($(FUZZ_SECONDS) s)" && \
	  build-fuzz/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	    -dict=fuzz/record_io.dict -artifact_prefix=build-fuzz/ -print_final_stats=1 \
	    build-fuzz/corpus/$$t fuzz/corpus/$$t 2>&1 | grep -E '^(Done|stat::number_of_executed_units|==[0-9]+==|SUMMARY)' \
	    ; test $${PIPESTATUS[0]} -eq 0 || exit 1; \
	done

fuzz-smoke:
	$(MAKE) fuzz FUZZ_SECONDS=$(FUZZ_SMOKE_SECONDS)

coverage:
	$(DEPS) coverage
	cmake --preset coverage
	cmake --build --preset coverage -j $(JOBS)
	rm -rf build-cov/profiles && mkdir -p build-cov/profiles
	ctest --preset coverage -j $(JOBS) >/dev/null
	llvm-profdata-14 merge -sparse build-cov/profiles/*.profraw -o build-cov/all.profdata
	llvm-cov-14 report build-cov/tests/unit_tests -instr-profile=build-cov/all.profdata \
	  $(wildcard $(CURDIR)/record_io/*.cc)
