# Thin wrappers around the CMake presets; see README.md.
.PHONY: all deps build run test bench fuzz package screenshots format clean

JOBS ?= $(shell nproc)

all: build

deps:
	@./scripts/install-deps

build: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

run: build
	@./scripts/run

test: build
	@ctest --preset dev

# A .deb of the release build in build/package/.
package: deps
	@cmake --preset package >/dev/null
	@cmake --build --preset package -j $(JOBS)
	@cpack --preset package

bench: deps
	@./scripts/bench

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
