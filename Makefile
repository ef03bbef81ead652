# Two commands do everything on a fresh Debian 12 machine (as root):
#   make run    install what is missing, build, start the station on the demo station folder
#   make test   install what is missing, build, run every test
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: run test setup build sanitize bench package clean

setup:
	@./scripts/setup.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@./scripts/run-station.sh $(BUILD)/demo-station

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

# The core tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: setup
	cmake -S . -B $(BUILD)-sanitize -G Ninja -DKALVORA_CORE_ONLY=ON -DKALVORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(BUILD)-sanitize -j $(JOBS) --target kalvora_core_tests
	cd $(BUILD)-sanitize && ctest --output-on-failure -j $(JOBS)

# Only the benchmark programs (one per bench/*.cpp), and the demo station whose
# pictures and problem sets they use.
BENCH_PROGRAMS := $(patsubst bench/%.cpp,bench_%,$(wildcard bench/*.cpp))
bench: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target $(BENCH_PROGRAMS) demo_station
	@for b in $(BENCH_PROGRAMS); do echo "== $$b"; QT_QPA_PLATFORM=offscreen $(BUILD)/bench/$$b || exit 1; done

# The Debian package kalvora_<version>_<arch>.deb in this folder
# (install it with: apt install ./kalvora_*.deb).
package: build
	rm -f $(BUILD)/package/kalvora_*.deb
	cd $(BUILD) && cpack -G DEB -B $(CURDIR)/$(BUILD)/package
	cp $(BUILD)/package/kalvora_*.deb .

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize
