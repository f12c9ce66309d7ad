# Thin wrappers around the CMake presets; see README.md. Each target first
# installs its own group of Debian packages (scripts/install-deps).
.PHONY: all deps build run test asan bench fuzz package screenshots format lint clean

JOBS ?= $(shell nproc)

all: build

deps:
	@./scripts/install-deps

# make run builds the program alone in build/dev, without the tests, so it
# needs neither GoogleTest nor the X test session; make build and make test
# turn the tests on again in the same tree, so nothing is compiled twice.
run:
	@./scripts/install-deps run
	@cmake --preset dev -DFALOMIR_BUILD_TESTS=OFF >/dev/null
	@cmake --build --preset dev -j $(JOBS) --target falomir
	@./scripts/run

build:
	@./scripts/install-deps test
	@cmake --preset dev -DFALOMIR_BUILD_TESTS=ON >/dev/null
	@cmake --build --preset dev -j $(JOBS)

test: build
	@ctest --preset dev

# The Debian source and binary packages, built by dpkg-buildpackage from
# debian/, in build/package/.
package:
	@./scripts/install-deps package
	@./scripts/build-package

bench:
	@./scripts/install-deps bench
	@./scripts/bench

# Every test under AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	@./scripts/install-deps asan
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan

# Each libFuzzer target for FUZZ_SECONDS seconds (default 45); FUZZ_TARGETS
# picks some. Crashes land in build/fuzz/artifacts/.
fuzz:
	@./scripts/install-deps fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@./scripts/fuzz

# docs/*.png: the five windows under Xvfb and openbox, at scale 1 and 2.
screenshots: build
	@./scripts/install-deps screenshots
	@./scripts/screenshots

format:
	@./scripts/install-deps lint
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

# clang-format in check mode and clang-tidy over every source.
lint:
	@./scripts/install-deps lint bench fuzz
	@./scripts/lint

clean:
	rm -rf build
