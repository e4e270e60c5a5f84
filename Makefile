# The two commands of the quick start are `make run` and `make test`;
# both install what is missing and build first: `make run` only what the
# three programs need, `make test` everything.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release

.PHONY: all deps run-deps configure run-configure run-build install-build build levels format format-check test test-sanitize sanitize-build test-thread test-stress run install package bench soak fuzz clean

all: build

deps:
	@scripts/install-deps test

run-deps:
	@scripts/install-deps run

# A build directory made by `make run` has no tests; the full build turns
# them on there.
configure: deps
	@grep -qx 'ZORVI_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt 2>/dev/null && test -f $(BUILD)/build.ninja || \
	  cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) -DZORVI_TESTS=ON

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The three programs and the data files they read from their folder.
run-configure: run-deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) -DZORVI_TESTS=OFF

run-build: run-configure
	@cmake --build $(BUILD) -j $(JOBS) --target zorvi zorvi-engine zorvi-book

# The level tables of README.md and data/Zorvi.htm, made again from
# data/level_strength.tsv.
levels: build
	@$(BUILD)/bin/level_table fill data/level_strength.tsv README.md data/Zorvi.htm

# The sources in the layout of .clang-format; the check fails on a file
# that differs (skipped with a message where clang-format is missing).
format:
	@scripts/format

format-check:
	@scripts/format --check

# The format check, every test, then again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the UCI engine's tests, the two-engine
# test and the review of games on several threads under ThreadSanitizer.
test: build
	@scripts/format --check
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest -LE soak --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-sanitize test-thread

SANITIZE_BUILD ?= build-sanitize
sanitize-build: deps
	@test -f $(SANITIZE_BUILD)/build.ninja || cmake -S . -B $(SANITIZE_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVI_SANITIZE=ON
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)

test-sanitize: sanitize-build
	@cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest -LE soak --output-on-failure -j $(JOBS)

THREAD_BUILD ?= build-thread
test-thread: deps
	@test -f $(THREAD_BUILD)/build.ninja || cmake -S . -B $(THREAD_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVI_SANITIZE_THREADS=ON \
	  "-DZORVI_SUBSYSTEMS=core;endgame;eval;search;book;game"
	@cmake --build $(THREAD_BUILD) -j $(JOBS) --target uci_tests search_tests zorvi-engine
	@rm -f $(THREAD_BUILD)/tsan-report.*
	@cd $(THREAD_BUILD) && TSAN_OPTIONS=halt_on_error=1:log_path=$(abspath $(THREAD_BUILD))/tsan-report \
	  ctest -R '^(Uci|TwoEngines|review_command)' --output-on-failure -j $(JOBS)
	@! ls $(THREAD_BUILD)/tsan-report.* >/dev/null 2>&1 || { cat $(THREAD_BUILD)/tsan-report.*; exit 1; }

# The stress check: every test but the soak ten times over, at twice as
# many jobs as cores beside a busy loop per core, plain and sanitized.
test-stress: build sanitize-build
	@scripts/run-stress $(BUILD) $(SANITIZE_BUILD)

# Without a display the trainer says so and the target still ends well:
# the programs are built, to be started on a desktop.
run: run-build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY$$QT_QPA_PLATFORM" ]; then $(BUILD)/bin/zorvi; \
	else $(BUILD)/bin/zorvi || echo "make run: the programs are built; start $(BUILD)/bin/zorvi on a desktop"; fi

# What install and package take: the programs, their data and the
# compressed manual pages, on the packages of make run alone.
install-build: run-build
	@cmake --build $(BUILD) -j $(JOBS) --target zorvi_compressed_docs

# The programs and their files under PREFIX (staged under DESTDIR when set).
PREFIX ?= /usr/local
install: install-build
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package, zorvi_<version>_<arch>.deb, in $(BUILD), built with
# Debian's hardening flags (cmake/hardening.cmake); make test checks it
# with lintian.
package: install-build
	@cd $(BUILD) && cpack -G DEB

# Benchmarks compare against Debian's stockfish, installed for them only.
bench: build
	@scripts/install-bench-deps
	@scripts/run-bench $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(THREAD_BUILD) build-fuzz

# The long self-play soak: 200 engine games, every move checked, the games
# file read back by pgn-extract.
soak: build
	@cd $(BUILD) && ctest -L soak --output-on-failure

# libFuzzer targets, each for FUZZ_SECONDS on its seed corpus.
FUZZ_SECONDS ?= 20
fuzz: deps
	@scripts/run-fuzz $(FUZZ_SECONDS)
