# Thin wrappers around the CMake presets; see README.md.
.PHONY: all deps build run test asan bench fuzz package screenshots format clean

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

# Every test under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan

# Each libFuzzer target for FUZZ_SECONDS seconds (default 45); FUZZ_TARGETS
# picks some. Crashes land in build/fuzz/artifacts/.
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@./scripts/fuzz

# docs/*.png: the five windows under Xvfb and openbox, at scale 1 and 2.
screenshots: build
	@./scripts/screenshots

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
