# Two commands matter: `make run` and `make test`. See README.md.
JOBS ?= $(shell nproc)
CMAKE_GEN = -G Ninja

.PHONY: run build build-game test check asan bench build-bench fuzz fuzz-smoke deps clean

deps:
	@tools/install-deps.sh

# The release build: no tests, and no benchmarks (they have their own build);
# a warning of a newer compiler never stops it.
CONFIGURE_BUILD = cmake -S . -B build $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARDOLIN_TESTS=OFF -DVARDOLIN_BENCH=OFF -DVARDOLIN_WERROR=OFF

# The game and the command-line tools (build/simseason, build/sim3d, ...).
build: deps
	$(CONFIGURE_BUILD)
	cmake --build build -j $(JOBS)

# Only what the game needs: its program and its demo data.
build-game: deps
	$(CONFIGURE_BUILD)
	cmake --build build -j $(JOBS) --target vardolin98 demo_data

# The game in its window; ARGS="--simulate 1" plays a season headless instead.
ARGS ?=
run: build-game
	build/vardolin98 $(ARGS)

# Tests run in the sanitizer build (AddressSanitizer + UndefinedBehaviorSanitizer);
# the benchmarks are built in their own release build only. A warning in the
# game's own code fails the build, here and in the fuzz build.
test: deps
	cmake -S . -B build-test $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DVARDOLIN_SANITIZE=ON -DVARDOLIN_BENCH=OFF -DVARDOLIN_WERROR=ON
	cmake --build build-test -j $(JOBS)
	cd build-test && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest -j $(JOBS) --output-on-failure $(CTEST_ARGS)

# The quick loop while editing: the same tests without sanitizers or benchmarks;
# LABEL=unit runs only the quick ones (the others are labelled game and window).
check: deps
	cmake -S . -B build-check $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DVARDOLIN_BENCH=OFF
	cmake --build build-check -j $(JOBS)
	cd build-check && ctest -j $(JOBS) --output-on-failure $(if $(LABEL),-L '^$(LABEL)$$') $(CTEST_ARGS)

asan: test

bench: build-bench
	@bench/s3m_corpus.sh >/dev/null
	@for b in build-bench/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

build-bench: deps
	cmake -S . -B build-bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DVARDOLIN_TESTS=OFF
	cmake --build build-bench -j $(JOBS)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARDOLIN_FUZZ=ON -DVARDOLIN_TESTS=OFF -DVARDOLIN_BENCH=OFF -DVARDOLIN_WERROR=ON
	cmake --build build-fuzz -j $(JOBS)

# A few seconds of every fuzz target, from its seed corpus; each target's
# log stays in the run's own folder (build-fuzz/smoke-logs), its corpus copy
# beside it.
FUZZ_SECONDS ?= 5
FUZZ_LOGS = build-fuzz/smoke-logs
fuzz-smoke: fuzz
	@set -e; mkdir -p $(FUZZ_LOGS); for f in build-fuzz/fuzz/fuzz_*; do \
	  [ -x "$$f" ] || continue; n=$${f##*/fuzz_}; log=$(FUZZ_LOGS)/$$n.log; \
	  work=$$(mktemp -d build-fuzz/smoke-corpus.XXXXXX); [ -d fuzz/corpus/$$n ] && cp -r fuzz/corpus/$$n/. $$work/ ; \
	  echo "fuzz $$n"; "$$f" -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 $$work >$$log 2>&1 || { tail -50 $$log; exit 1; }; \
	  rm -rf $$work; done

# The demo data is the same whatever compiler builds it: the test build's
# (gcc) and the fuzz build's (clang) data folders, compared byte for byte.
.PHONY: same-data
same-data:
	@diff -rq build-test/data build-fuzz/data || { echo "the demo data differs between the gcc and the clang builds"; exit 1; }

clean:
	rm -rf build build-test build-check build-bench build-fuzz
