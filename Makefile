# Thin wrappers around the CMake presets; see README.md. Each target first
# installs its own group of Debian packages (scripts/install-deps).
.PHONY: all deps build run test asan bench fuzz cross package arm64 screenshots format lint clean

JOBS ?= $(shell nproc)

all: build

deps:
	@./scripts/install-deps

# Each target has a tree of its own, whatever ran before it: make run builds
# the program and the files it installs in build/run (no GoogleTest, no X
# test session), and make build and make test build them with every test in
# build/dev. Either tree installs with cmake --install (README.md).
run:
	@./scripts/install-deps run
	@cmake --preset run >/dev/null
	@cmake --build --preset run -j $(JOBS)
	@./scripts/run

build:
	@./scripts/install-deps test
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

# The core's tests on arm64, armhf and riscv64 too (make cross).
test: build
	@ctest --preset dev
	@$(MAKE) --no-print-directory cross

# The core and its tests cross-built for arm64, armhf and riscv64 and run
# under qemu-user, the model check included; ARCHS picks some.
cross:
	@./scripts/install-deps cross
	@JOBS=$(JOBS) ./scripts/cross-test $(ARCHS)

# The Debian source and binary packages, built by dpkg-buildpackage from
# debian/, in build/package/.
package:
	@./scripts/install-deps package
	@./scripts/build-package

# The arm64 package, built from the source package in a chroot and linted,
# and the arm64 program under qemu-user: the tree's tests and the keyboard
# end-to-end test, its lines compared with build/dev's (as root;
# scripts/package-test runs it too).
arm64: build
	@./scripts/install-deps arm64
	@./scripts/arm64-test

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

# clang-format in check mode, flake8 over the Python, and clang-tidy over
# every source.
lint:
	@./scripts/install-deps lint bench fuzz
	@./scripts/lint

clean:
	rm -rf build
