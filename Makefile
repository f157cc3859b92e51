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
              libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev python3 python3-pil \
              fonts-wqy-microhei openjdk-17-jdk-headless clang libclang-rt-14-dev llvm
PLAY_PKGS := xvfb xauth

.PHONY: play test test-asan fuzz bench deps deps-play configure build check clean

# Installs what is missing, nothing else; apt-get only runs when something is.
define install_missing
	@missing=""; for p in $(1); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  if [ "$$(id -u)" != 0 ]; then SUDO=sudo; else SUDO=; fi; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi
endef

deps:
	$(call install_missing,$(BUILD_PKGS))

deps-play: deps
	$(call install_missing,$(PLAY_PKGS))

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The game in a window; without a display it says so and plays the demo offscreen instead.
play: deps-play
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target mythquiz
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then ./$(BUILD)/mythquiz; \
	else echo "no display here: playing the demo offscreen, screenshots in $(BUILD)/screenshots"; \
	  ./$(BUILD)/mythquiz --demo --screenshot-dir $(BUILD)/screenshots; fi

# The Android bridge's JNI code is built against the JDK and run in its VM (MYTHQUIZ_JNI). The suite runs
# twice: this build, then the sanitizer build (test-asan).
test: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMYTHQUIZ_WERROR=ON -DMYTHQUIZ_JNI=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan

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
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMYTHQUIZ_BENCH=ON -DMYTHQUIZ_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	./bench/run.sh build-bench

check: build
	./$(BUILD)/mythquiz --check

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD) build-bench
