# The two commands a newcomer needs: `make run` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: all deps configure build test run clean check bench package package-test fresh-root-test \
        windows windows-test windows-package windows-package-test web web-serve web-test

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
# ($(BUILD)/rumbex_<version>-1_<arch>.deb), and its test: lintian finds no error in it, then
# install it with dpkg, run the installed rumbex-cli, remove it. The test installs into the system,
# so it runs as root (or with sudo).
package: build
	@scripts/install-deps.sh dpkg-dev file
	cmake --build $(BUILD) --target package

package-test: package
	@scripts/install-deps.sh lintian
	scripts/package-test.sh $(BUILD) tests/fixtures

# make test and make package-test again, as root in a freshly bootstrapped Debian 12 that has
# only g++, cmake, git and make, on a clone of the committed HEAD (not the work tree): proves
# that install-deps brings everything else. Takes a while; see scripts/fresh-root-test.sh.
fresh-root-test:
	@scripts/install-deps.sh debootstrap
	scripts/fresh-root-test.sh

# Benchmarks, in a build folder of their own: the per-record suite, then the side-by-side run
# against other converters on the same points (bench/run.sh prints the table that
# bench/RESULTS.md records).
BENCH_BUILD ?= build-bench

bench:
	@scripts/install-deps.sh libbenchmark-dev
	cmake -S . -B $(BENCH_BUILD)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target rumbex-cli rumbex-bench-data rumbex-bench-nothing rumbex-bench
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

# rumbex-cli, rumbex and portada for 64-bit Windows, built here with mingw-w64
# ($(WINDOWS_BUILD)/bin/rumbex-cli.exe, rumbex.exe, portada.exe), and their tests run under Wine:
# every suite through ctest, on a virtual X display (the dialog and title-card suites make real
# windows), then rumbex-cli.exe against the Linux rumbex-cli on the same inputs. Wine draws the
# dialogs with its own fonts (fonts-wine). GeographicLib and GoogleTest for Windows are built
# once from Debian's sources into $(WINDOWS_BUILD)/deps. The programs' icon file is made by a
# small tool built for this machine, which reads PNG with libpng.
WINDOWS_BUILD ?= build-windows
WINDOWS_PREFIX = $(CURDIR)/$(WINDOWS_BUILD)/wine

$(WINDOWS_BUILD)/CMakeCache.txt:
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DRUMBEX_WINDOWS_DEPS=$(CURDIR)/$(WINDOWS_BUILD)/deps/prefix

windows:
	@scripts/install-deps.sh g++-mingw-w64-x86-64-posix wine64 dpkg-dev libpng-dev xvfb xauth fonts-wine
	scripts/windows-deps.sh $(WINDOWS_BUILD)/deps
	$(MAKE) --no-print-directory $(WINDOWS_BUILD)/CMakeCache.txt
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The first start of a Wine prefix makes it (some 15 s); a wineserver kept up a minute past the
# last program makes every later start quick. Wine's desktop belongs to the X display its
# session started on, so the session starts and ends inside the virtual display's run.
WINE_SESSION = WINEPREFIX=$(WINDOWS_PREFIX) /usr/lib/wine/wineserver

windows-test: windows build
	$(WINE_SESSION) -k 2>/dev/null || true
	xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '\
	  $(WINE_SESSION) -p60 2>/dev/null || true; \
	  WINEPREFIX=$(WINDOWS_PREFIX) WINEDEBUG=-all /usr/lib/wine/wine64 \
	    $(WINDOWS_BUILD)/bin/rumbex-cli.exe --version >/dev/null; \
	  cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300; \
	  status=$$?; $(WINE_SESSION) -k 2>/dev/null; exit $$status'
	WINEPREFIX=$(WINDOWS_PREFIX) tests/windows/compare.sh $(BUILD)/bin/rumbex-cli \
	  $(WINDOWS_BUILD)/bin/rumbex-cli.exe

# The Windows setup, $(WINDOWS_BUILD)/rumbex-<version>-win64-setup.exe (64-bit, in Spanish), and
# the portable $(WINDOWS_BUILD)/rumbex-<version>-win64.zip, of the programs the Windows build
# makes (cmake/WindowsPackage.cmake). The test installs the setup silently under Wine, in a Wine
# prefix of its own, checks what it put where, runs the installed rumbex-cli.exe, uninstalls it
# and checks that nothing is left; then runs rumbex-cli.exe from the unpacked zip.
windows-package: windows
	@scripts/install-deps.sh nsis
	cmake --build $(WINDOWS_BUILD) --target package

windows-package-test: windows-package
	@scripts/install-deps.sh unzip
	tests/windows/package-test.sh $(WINDOWS_BUILD) tests/fixtures

# The web page: the core compiled to WebAssembly with Debian's emscripten, GeographicLib from
# Debian's sources as for Windows, into a static site in $(WEB_BUILD)/site that any static host
# serves (web/build.sh). web-serve serves it on localhost; web-test drives it in Debian's
# Chromium, headless, through Playwright's library (playwright-core, pinned by
# web/test/package-lock.json; it never downloads a browser).
WEB_BUILD ?= build-web
WEB_PORT ?= 8032

web:
	@scripts/install-deps.sh emscripten dpkg-dev
	JOBS=$(JOBS) web/build.sh $(WEB_BUILD)

web-serve: web
	node web/serve.mjs $(WEB_BUILD)/site $(WEB_PORT)

web-test: web
	@scripts/install-deps.sh chromium
	@command -v npm >/dev/null || scripts/install-deps.sh npm
	cd web/test && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent
	web/test.sh $(WEB_BUILD)/site

clean:
	rm -rf $(BUILD)
