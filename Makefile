# Thin driver over CMake + Ninja. `make test` is what CI runs.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all build test clean

all: build

build:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j2

clean:
	rm -rf $(BUILD) build-*
