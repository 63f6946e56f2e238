# Thin driver over CMake + Ninja.
#   make test   builds with g++ and with clang++ (warnings are errors), runs
#               the whole suite on both, the clang build under
#               AddressSanitizer and UndefinedBehaviorSanitizer.
#   make build  a plain optimised build in build/ (programs in build/tabvar/ and build/numtab/).
BUILD ?= build
JOBS ?= 2

CONFIGURE = cmake -S . -G Ninja -Wno-dev

.PHONY: all build test test-gcc test-sanitize clean

all: build

build:
	$(CONFIGURE) -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

test: test-gcc test-sanitize

test-gcc:
	$(CONFIGURE) -B build-gcc -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ -DWERROR=ON
	cmake --build build-gcc -j $(JOBS)
	ctest --test-dir build-gcc --output-on-failure -j $(JOBS)

test-sanitize:
	$(CONFIGURE) -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DWERROR=ON -DSANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir build-asan --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) build-gcc build-asan
