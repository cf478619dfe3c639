# Tovelia: `make run` sets up, builds and plays; `make test` sets up, builds and runs every test;
# `make install PREFIX=...` installs the game; `make package` makes the Debian package.
BUILD ?= build
PREFIX ?= /usr/local
TYPE ?= Release
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: run test build deps configure fuzz clean bench install package

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run-game $(BUILD)/tovelia

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen TOVELIA_AUDIO=null ctest --output-on-failure -j $(JOBS)

# DESTDIR (staged installs) is honoured by cmake --install itself.
install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

package: build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/*.deb

bench: build
	@for b in $(BUILD)/bench/*bench*; do [ -x "$$b" ] && "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

fuzz: deps
	@bash scripts/fuzz

clean:
	rm -rf $(BUILD)
