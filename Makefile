# mythquiz: `make play` opens the game on the desktop, `make test` runs every test.
# Both install the Debian packages they need when they are missing (as root, through apt-get).

BUILD ?= build
SAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# make fuzz: seconds each fuzz target runs, and how many run at once.
FUZZ_SECONDS ?= 120
FUZZ_PARALLEL ?= 1

BUILD_PKGS := cmake g++ make pkg-config nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev \
              libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libespeak-ng-dev espeak-ng-data \
              python3 python3-pil \
              fonts-wqy-microhei openjdk-17-jdk-headless clang libclang-rt-14-dev llvm
PLAY_PKGS := xvfb xauth
# The GPU renderers' tour (tests/gpu): a virtual display and Mesa's GL, GLES 2 and EGL drivers, which rasterise
# in software where there is no GPU.
GPU_PKGS := xvfb xauth libgl1-mesa-dri libgl1 libegl1 libegl-mesa0 libgles2
# make bench: callgrind counts a headless frame's instructions; the still screens run under Xvfb.
BENCH_PKGS := valgrind xvfb xauth
# The browser build and its test: Emscripten, Node.js with npm (the test's driver) and a headless Chromium.
WEB_PKGS := emscripten node:nodejs npm:npm
BROWSER_PKGS := chromium:chromium

# The servable page (index.html, mythquiz.js, .wasm, .data) and the browser build's own tree beside it.
WEB ?= build-web
WEB_OBJ ?= build-web-obj
# make test plays the page in headless Chromium too; WEB_TEST=OFF leaves the browser out.
WEB_TEST ?= ON
# Emscripten's JavaScript optimiser needs acorn, which Debian keeps with its Node.js modules, outside
# Node's own search path.
WEB_ENV = NODE_PATH=$$(dpkg -L node-acorn 2>/dev/null | grep -m1 '/nodejs$$' || echo /usr/share/nodejs)
WEB_CCACHE = $$(command -v ccache >/dev/null && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)


.PHONY: play test quick test-asan fuzz bench bench-web soak deps deps-play deps-gpu deps-web deps-browser web web-test-deps configure build check clean

# Installs what is missing, nothing else; apt-get only runs when something is. A name is a Debian package;
# COMMAND:PACKAGE installs the package only when the command is not on PATH (a Node.js from elsewhere brings
# its own npm, which Debian's would clash with). apt-get waits for a dpkg lock that another install holds.
define install_missing
	@missing=""; for p in $(1); do case $$p in \
	  *:*) command -v $${p%%:*} >/dev/null 2>&1 || missing="$$missing $${p#*:}";; \
	  *) dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p";; esac; done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  if [ "$$(id -u)" != 0 ]; then SUDO=sudo; else SUDO=; fi; \
	  $$SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq && \
	  DEBIAN_FRONTEND=noninteractive $$SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq $$missing; \
	fi
endef

deps:
	$(call install_missing,$(BUILD_PKGS))

deps-play: deps
	$(call install_missing,$(PLAY_PKGS))

deps-gpu: deps
	$(call install_missing,$(GPU_PKGS))

deps-web: deps
	$(call install_missing,$(WEB_PKGS))

deps-browser:
	$(call install_missing,$(BROWSER_PKGS))

# The game for the browser, in $(WEB)/: serve that folder with any static file server. The first step links
# a one-line program with the build's flags, so that a toolchain whose system libraries are not built yet
# builds them once, here, before the parallel build needs them.
web: deps-web
	@mkdir -p $(WEB_OBJ)
	@printf 'int main() { return 0; }\n' > $(WEB_OBJ)/probe.cpp
	$(WEB_ENV) em++ -std=c++20 -Oz -fwasm-exceptions -flto $(WEB_OBJ)/probe.cpp -o $(WEB_OBJ)/probe.js
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_OBJ) -DMYTHQUIZ_WEB=ON -DCMAKE_BUILD_TYPE=MinSizeRel -DMYTHQUIZ_WERROR=ON \
	  -DMYTHQUIZ_WEB_OUTPUT=$(CURDIR)/$(WEB) $(WEB_CCACHE)
	$(WEB_ENV) cmake --build $(WEB_OBJ) -j $(JOBS)

# The browser test's driver, from the lock file (never a browser download: it drives Debian's chromium).
web-test-deps: deps-web deps-browser
	@[ -f tests/web/node_modules/playwright-core/package.json ] || (cd tests/web && npm ci --no-audit --no-fund)

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The game in a window; without a display it says so and plays the demo offscreen instead: the trace goes to
# a file beside the screenshots, and a short summary (tools/demo_summary.py) says what was played.
play: deps-play
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target mythquiz
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./$(BUILD)/mythquiz; \
	else echo "no display here: playing the demo offscreen, screenshots in $(BUILD)/screenshots"; \
	  mkdir -p $(BUILD)/screenshots; \
	  ./$(BUILD)/mythquiz --demo --screenshot-dir $(BUILD)/screenshots > $(BUILD)/screenshots/demo-trace.txt; \
	  status=$$?; python3 tools/demo_summary.py $(BUILD)/screenshots/demo-trace.txt $(BUILD)/screenshots $$status; \
	  exit $$status; fi

# The Android bridge's JNI code is built against the JDK and run in its VM (MYTHQUIZ_JNI). The suite runs
# twice: this build (with the browser build played in headless Chromium), then the sanitizer build (test-asan).
test: deps deps-gpu $(if $(filter ON,$(WEB_TEST)),web web-test-deps)
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMYTHQUIZ_WERROR=ON -DMYTHQUIZ_JNI=ON \
	  -DMYTHQUIZ_WEB_TEST=$(WEB_TEST) -DMYTHQUIZ_WEB_SITE=$(CURDIR)/$(WEB) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan

# The inner loop: the first half of make test alone, in the same build folder and configuration, without the
# browser build and its test (label web) and without the sanitizer build. After a one-file change it rebuilds
# what depends on that file and runs the suite in seconds.
quick: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMYTHQUIZ_WERROR=ON -DMYTHQUIZ_JNI=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS) -LE web

# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer (float-to-int casts included), built
# with clang in its own folder; LeakSanitizer leaves the system's GL and audio driver libraries alone
# (tests/sanitizer/lsan.supp). A folder configured with another compiler is made afresh. The JNI bridge's
# tests stay in the first build: the Java VM takes SIGSEGV for its own checks, which AddressSanitizer claims.
SAN_ENV := LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
           UBSAN_OPTIONS=print_stacktrace=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
test-asan: deps
	@grep -qs 'CMAKE_CXX_COMPILER:[A-Z]*=.*clang' $(SAN_BUILD)/CMakeCache.txt || rm -rf $(SAN_BUILD)
	cmake -S . -B $(SAN_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMYTHQUIZ_WERROR=ON \
	      -DMYTHQUIZ_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && $(SAN_ENV) ctest --output-on-failure -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS each (libFuzzer, clang, ASan and UBSan); what they find is written to
# tests/fuzz/<target>/regressions/, which make test replays.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMYTHQUIZ_FUZZ=ON \
	      -DMYTHQUIZ_SDL=OFF -DMYTHQUIZ_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_PARALLEL)

bench: deps
	$(call install_missing,$(BENCH_PKGS))
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMYTHQUIZ_BENCH=ON -DMYTHQUIZ_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	./bench/run.sh build-bench

# The browser build's bundle sizes, time to the first frame and work per frame, in headless Chromium.
bench-web: web web-test-deps
	node bench/web_bench.mjs $(WEB)

# Two hours of game time through every game, the chest and the privacy lists (the suite plays a few minutes):
# headless, then through the real renderer offscreen (about four minutes).
SOAK_HOURS ?= 2
soak: build
	./$(BUILD)/tests/mythquiz_soak --hours $(SOAK_HOURS)
	SDL_AUDIODRIVER=dummy ./$(BUILD)/tests/mythquiz_soak --hours $(SOAK_HOURS) --render

check: build
	./$(BUILD)/mythquiz --check

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) build-bench $(WEB) $(WEB_OBJ)
