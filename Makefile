# The two commands a newcomer needs: `make run` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: all deps configure build test run clean check bench package package-test

all: build

deps:
	@scripts/install-deps.sh

# Configure once; later runs only rebuild what changed.
$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The title card starts the converter from its own folder, so both run from the build's bin/.
run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$QT_QPA_PLATFORM" ]; then \
	  echo "No graphical display here: for conversions without windows use $(BUILD)/bin/rumbex-cli."; \
	else $(BUILD)/bin/portada; fi

# The Debian package of the three programs with their man pages, desktop entry and icons
# ($(BUILD)/rumbex_<version>_<arch>.deb), and its test: install it with dpkg, run the installed
# rumbex-cli, remove it. The test installs into the system, so it runs as root (or with sudo).
package: build
	@scripts/install-deps.sh dpkg-dev
	cmake --build $(BUILD) --target package

package-test: package
	scripts/package-test.sh $(BUILD) tests/fixtures

# Benchmarks, in a build folder of their own: the per-record suite, then the side-by-side run
# against other converters on the same points (bench/run.sh prints the table that
# bench/RESULTS.md records).
BENCH_BUILD ?= build-bench

bench:
	@scripts/install-deps.sh libbenchmark-dev
	cmake -S . -B $(BENCH_BUILD)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target rumbex-cli rumbex-bench-data rumbex-bench
	$(BENCH_BUILD)/bin/rumbex-bench
	bench/run.sh $(BENCH_BUILD)

# clang-tidy over the project's sources (.clang-tidy; any warning fails), then the sanitizer
# pass (every test again, built with address and undefined-behaviour checks and
# no recovery, so any report fails its test), then each fuzz target for FUZZ_SECONDS seconds.
# For a long local run: FUZZ_SECONDS=600 make check.
FUZZ_SECONDS ?= 120
SANITIZE_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz

check:
	@scripts/install-deps.sh clang libclang-rt-14-dev clang-tidy
	JOBS=$(JOBS) scripts/tidy.sh $(BUILD)
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUMBEX_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/robustness/lsan-qt.supp:print_suppressions=0 \
	  ctest --output-on-failure -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run.sh $(FUZZ_BUILD)

clean:
	rm -rf $(BUILD)
