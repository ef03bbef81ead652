# Two commands do everything on a fresh Debian 12 machine (as root):
#   make run    install what is missing, build, start the station on the demo station folder
#   make test   install what is missing, build, run every test
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: run test setup build sanitize tsan fuzz fuzz-build bench bench-sound package clean

setup:
	@./scripts/setup.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@./scripts/run-station.sh $(BUILD)/demo-station

# The program tests spend most of their time waiting for a real-time exam:
# two tests a core keep the cores busy while they wait.
CTEST_PARALLEL = -j $(shell expr $(JOBS) \* 2)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure $(CTEST_PARALLEL)

# Every test (core, media and the offscreen screen tests) once more under
# AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZE_ENV = QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The sanitizer builds optimise less and keep line tables only: their stack
# traces stay readable and they build in far less time.
SANITIZER_BUILD = -DKALVORA_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
sanitize: setup
	cmake -S . -B $(BUILD)-sanitize -G Ninja -DKALVORA_SANITIZE=ON $(SANITIZER_BUILD)
	ASAN_OPTIONS=detect_leaks=0 cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && $(SANITIZE_ENV) ctest --output-on-failure $(CTEST_PARALLEL)

# The media tests, among them the sound output whose mixer runs on the audio
# thread, under ThreadSanitizer.
tsan: setup
	cmake -S . -B $(BUILD)-tsan -G Ninja -DKALVORA_TSAN=ON $(SANITIZER_BUILD)
	cmake --build $(BUILD)-tsan -j $(JOBS) --target kalvora_media_tests
	QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
	  $(BUILD)-tsan/tests/kalvora_media_tests

# Fuzz targets (clang and libFuzzer): each runs FUZZ_SECONDS seconds on a
# corpus seeded from the demo station and the test fixtures; FUZZ_TARGETS
# picks some of them.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
fuzz-build:
	@./scripts/setup.sh fuzz
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(BUILD)-fuzz -G Ninja -DKALVORA_CORE_ONLY=ON -DKALVORA_FUZZ=ON $(SANITIZER_BUILD)
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target kalvora_fuzzers
fuzz: fuzz-build
	./scripts/fuzz.sh $(BUILD)-fuzz $(FUZZ_SECONDS) $(BUILD) $(FUZZ_TARGETS)

# Only the benchmark programs (one per bench/*.cpp), and the demo station whose
# pictures and problem sets they use.
BENCH_PROGRAMS := $(patsubst bench/%.cpp,bench_%,$(wildcard bench/*.cpp))
bench: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target $(BENCH_PROGRAMS) demo_station
	@for b in $(BENCH_PROGRAMS); do echo "== $$b"; QT_QPA_PLATFORM=offscreen $(BUILD)/bench/$$b || exit 1; done

# The cue timing through a private PipeWire server: whole exams in the real
# station, each cue's skew from its picture (see bench/sound/cue-skew.sh).
bench-sound: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target kalvora-sound-probe kalvora-tool station_template
	./bench/sound/cue-skew.sh --build $(BUILD)

# The Debian package kalvora_<version>_<arch>.deb in this folder
# (install it with: apt install ./kalvora_*.deb).
package: build
	rm -f $(BUILD)/package/kalvora_*.deb
	cd $(BUILD) && cpack -G DEB -B $(CURDIR)/$(BUILD)/package
	cp $(BUILD)/package/kalvora_*.deb .

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-tsan $(BUILD)-fuzz
