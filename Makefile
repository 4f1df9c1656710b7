# Two commands for a newcomer: `make run` and `make test`. Both install missing Debian packages first.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
NOX11_BUILD ?= build-nox11
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
LIBCXX_BUILD ?= build-libcxx
WIN_BUILD ?= build-windows
CMAKE_FLAGS ?=

.PHONY: all setup configure build run test test-release test-nox11 test-libcxx test-asan test-fuzz test-web web serve-web bench bench-web package install clean format windows test-windows package-windows bench-windows

all: build

setup:
	@bash scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/parzella

test: setup test-fuzz test-release test-nox11 test-libcxx test-asan test-web test-windows

test-release:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DPARZELLA_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The settings readers under libFuzzer (clang), briefly; FUZZ_SECONDS=600 for a longer run.
FUZZ_SECONDS ?= 20
test-fuzz:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARZELLA_FUZZ=ON -DPARZELLA_TESTS=OFF -DPARZELLA_FUZZ_SECONDS=$(FUZZ_SECONDS) $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target settings_fuzz saved_game_fuzz
	ctest --test-dir $(FUZZ_BUILD) --output-on-failure -L fuzz

# The game without X11, as a build for another desktop makes it: the core and the widget tests.
test-nox11:
	cmake -S . -B $(NOX11_BUILD) -DCMAKE_BUILD_TYPE=Release -DPARZELLA_WERROR=ON -DPARZELLA_X11=OFF "-DPARZELLA_TEST_DIRS=game;core;view;dialogs;app" $(CMAKE_FLAGS)
	cmake --build $(NOX11_BUILD) -j $(JOBS)
	ctest --test-dir $(NOX11_BUILD) --output-on-failure -j $(JOBS)

# The code without Qt and its tests alone, with clang and libc++: nothing there needs Qt or
# libstdc++, and a seed deals the same pieces with either standard library.
test-libcxx:
	CXX=clang++ cmake -S tests/libcxx -B $(LIBCXX_BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(LIBCXX_BUILD) -j $(JOBS)
	ctest --test-dir $(LIBCXX_BUILD) --output-on-failure -j $(JOBS)

test-asan:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPARZELLA_WERROR=ON -DPARZELLA_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -LE nosan

# The browser front end: the site in $(WEB_BUILD)/site/, for any static web server. emscripten's
# optimiser needs Debian's node modules.
export NODE_PATH ?= /usr/share/nodejs
web: setup
	emcmake cmake -S src/web -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(WEB_BUILD) -j $(JOBS) --target site

# Serves the site on this machine only; the page needs http (file:// cannot fetch its art).
serve-web: web
	@echo "Parzella is served at http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops)"
	cd $(WEB_BUILD)/site && python3 -m http.server --bind 127.0.0.1 $(WEB_PORT)

# The core tests compiled with em++ under node, and the browser suite against headless Chromium.
test-web: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DPARZELLA_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target parzella_first_canvas
	emcmake cmake -S src/web -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DPARZELLA_WERROR=ON -DPARZELLA_DESKTOP_BUILD=$(abspath $(BUILD)) $(CMAKE_FLAGS)
	cmake --build $(WEB_BUILD) -j $(JOBS)
	ctest --test-dir $(WEB_BUILD) --output-on-failure

bench: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DPARZELLA_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	bash bench/run.sh $(BUILD)
	$(MAKE) bench-web
	$(MAKE) bench-windows

# The browser front end's rows: code size, first frame, press to frame, full redraw, each beside its floor.
bench-web: web
	/usr/bin/python3 bench/web/web_bench.py $(WEB_BUILD)/site-test

# The Windows front end, cross-built with MinGW-w64: one static, stripped exe that needs no DLL
# beyond Windows' own. Its tests run under Wine in a prefix of the build's own (tests/windows/wine/).
WIN_CMAKE = cmake -S src/windows -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(abspath cmake/mingw-w64-x86_64.cmake) -DCMAKE_BUILD_TYPE=Release
windows: setup
	$(WIN_CMAKE) $(CMAKE_FLAGS)
	cmake --build $(WIN_BUILD) -j $(JOBS) --target parzella
	@stat -c '$(WIN_BUILD)/parzella.exe: %s bytes' $(WIN_BUILD)/parzella.exe

# The core's suites and the front end's own tests under Wine, then the real exe on Xvfb, its first
# screen held against the desktop's first canvas, and the installer.
test-windows: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DPARZELLA_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target parzella_first_canvas
	$(WIN_CMAKE) -DPARZELLA_WERROR=ON -DPARZELLA_DESKTOP_BUILD=$(abspath $(BUILD)) $(CMAKE_FLAGS)
	cmake --build $(WIN_BUILD) -j $(JOBS) --target all package-windows
	bash tests/windows/wine/stage.sh $(WIN_BUILD) ctest --test-dir $(WIN_BUILD) --output-on-failure -j $(JOBS)

# The portable zip and the installer (packaging/windows/).
package-windows: setup
	$(WIN_CMAKE) $(CMAKE_FLAGS)
	cmake --build $(WIN_BUILD) -j $(JOBS) --target package-windows

# Start-up, a click to the screen, the effects' length and the exe's size, each beside its floor.
bench-windows: windows
	@if [ -f bench/windows/run.sh ]; then bash bench/windows/run.sh $(WIN_BUILD); else echo "bench-windows: no bench/windows/run.sh yet"; fi

# The package is built in a folder of its own, without the tests, with Debian's hardening flags
# (the optimisation stays the Release build's).
PKG_BUILD ?= build-pkg
PKG_CXXFLAGS ?= $(filter-out -g -O2,$(shell dpkg-buildflags --get CPPFLAGS) $(shell dpkg-buildflags --get CXXFLAGS))
PKG_LDFLAGS ?= $(shell dpkg-buildflags --get LDFLAGS)
package: setup
	cmake -S . -B $(PKG_BUILD) -DCMAKE_BUILD_TYPE=Release -DPARZELLA_TESTS=OFF "-DCMAKE_CXX_FLAGS=$(PKG_CXXFLAGS)" "-DCMAKE_EXE_LINKER_FLAGS=$(PKG_LDFLAGS)" $(CMAKE_FLAGS)
	cmake --build $(PKG_BUILD) -j $(JOBS) --target parzella
	cd $(PKG_BUILD) && cpack -G DEB

install: build
	cmake --install $(BUILD)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(NOX11_BUILD) $(LIBCXX_BUILD) $(PKG_BUILD) $(WEB_BUILD) $(WIN_BUILD)
