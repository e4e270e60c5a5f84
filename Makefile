# The two commands of the quick start are `make run` and `make test`;
# both install what is missing and build first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: all deps configure build test run bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

run: build
	@$(BUILD)/bin/zorvi-engine perft 5

# Benchmarks compare against Debian's stockfish, installed for them only.
bench: build
	@scripts/install-bench-deps
	@scripts/run-bench $(BUILD)

clean:
	rm -rf $(BUILD)
