# The two commands a newcomer needs: `make run` and `make test`. Both install what is missing
# and configure first; `make run` builds only what it runs, `make test` everything and the tests.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
JOBS ?= 2
PREFIX ?= $(HOME)/.local

.PHONY: all deps configure build test run sync-demo install bench fuzz format clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
		cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS); \
	fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target kelvaro_run
	@scripts/run $(BUILD_DIR)

# A local CardDAV server with sample cards, its account on a phone of its own, a first sync and
# the phone, which goes on syncing in the background (all in a temporary folder).
sync-demo: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target kelvaro_run
	@scripts/sync-demo $(BUILD_DIR)

# Builds what it installs (after `make run` the simulator, the skin tool and the manual pages
# are still missing), then installs into PREFIX.
install: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target kelvaro_install_set
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

bench: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@scripts/bench $(BUILD_DIR)

# libFuzzer on every harness in turn, FUZZ_SECONDS each (clang is installed when missing).
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/fuzz $(FUZZ_SECONDS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR)
