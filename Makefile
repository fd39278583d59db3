# The two set-up commands are `make run` and `make test`; both install what is missing first.
.PHONY: deps run stop test tsan bench fuzz fmt release asan run-match-server soak load-test install package

DATA_DIR ?= $(HOME)/.local/share/umbra
PREFIX ?= /usr/local

deps:
	@scripts/install-deps

build/release/build.ninja: | deps
	cmake --preset release

build/asan/build.ninja: | deps
	cmake --preset asan

build/tsan/build.ninja: | deps
	cmake --preset tsan

release: deps build/release/build.ninja
	cmake --build --preset release

asan: deps build/asan/build.ninja
	cmake --build --preset asan

# Only what it runs: the game and the leaderboard server, not the test programs. Without a
# display it says so before building anything.
run: deps build/release/build.ninja
	@scripts/run-game --check-display
	cmake --build --preset release --target umbra umbra-leaderboard-server
	@scripts/run-game "$(DATA_DIR)" $(ARGS)

# Stops a leaderboard server that `make run` started and that outlived its game.
stop:
	@scripts/stop-leaderboard-server "$(DATA_DIR)"

# The Release game with its data, menu entry, icons and metainfo under PREFIX (DESTDIR is
# honoured for staging a package).
install: release
	cmake --install build/release --prefix "$(PREFIX)"

# The release packages in build/release/packages: the game's .deb and tarball, the leaderboard
# server's .deb (cmake/Packaging.cmake). Builds only what they hold.
package: deps build/release/build.ninja
	cmake --build build/release --target packages

test: asan
	@scripts/prepare-test-tools
	ctest --preset asan

# The tests of the engine, the online clients and the leaderboard server (the code with threads
# of its own) under ThreadSanitizer; not part of `make test`, which it would make half as long
# again.
tsan: deps build/tsan/build.ninja
	cmake --build --preset tsan
	@scripts/prepare-test-tools
	ctest --preset tsan

# The player bot plays NIGHTS nights of the release build in one game and fails on a crash, an
# error or sanitizer line in the game's log, a minute of play without progress, or resident
# memory growing by more than 5 MB from night 100 to the last.
NIGHTS ?= 1000
SOAK_SEED ?= 1
soak: release
	build/release/tools/umbra-bot --nights $(NIGHTS) --seed $(SOAK_SEED) \
		--report build/release/soak-nights.jsonl

bench: release
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	@for f in build/fuzz/tests/fuzz/*_fuzz; do n=$$(basename $$f); echo "== $$f"; mkdir -p build/fuzz/corpus/$$n; $$f -max_total_time=$${FUZZ_SECONDS:-60} -rss_limit_mb=2048 build/fuzz/corpus/$$n tests/fuzz/corpus/$$n || exit 1; done

# The leaderboard server under wrk: SQLite, PostgreSQL with one and with two server processes.
load-test: release
	@tools/leaderboard-server/load/run-load-test build/release $(ARGS)

fmt:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

run-match-server: deps
	@scripts/prepare-test-tools
	node tools/match-server/server.js $(ARGS)
