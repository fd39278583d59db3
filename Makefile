# The two set-up commands are `make run` and `make test`; both install what is missing first.
.PHONY: deps run stop test tsan bench fuzz fmt release asan run-match-server soak load-test install package \
	web run-web test-web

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

# The browser build in build/web/: the C libraries built once from Debian's sources into a cache
# (scripts/build-web-deps), the generated pictures made by the desktop build, then the page.
WEB_PORT ?= 8090
export NODE_PATH := /usr/share/nodejs

build/web-pack/generated/pictures.names: build/release/build.ninja FORCE
	cmake --build build/release --target umbra-web-pack
	build/release/tools/umbra-web-pack build/web-pack

web: deps build/web-pack/generated/pictures.names
	@deps=$$(nice scripts/build-web-deps | tail -1) && \
	  emcmake cmake -S . -B build/web-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
	    -DUMBRA_WEB_DEPS=$$deps -DUMBRA_WEB_PACK=$(CURDIR)/build/web-pack \
	    -DUMBRA_WEB_OUT=$(CURDIR)/build/web -DUMBRA_PRECOMPILED_HEADERS=OFF >/dev/null
	cmake --build build/web-build --target umbra

# The page and the leaderboard from one server, at http://127.0.0.1:$(WEB_PORT)/.
run-web: web
	cmake --build build/release --target umbra-leaderboard-server
	build/release/tools/umbra-leaderboard-server --listen 127.0.0.1:$(WEB_PORT) --web-root build/web \
		--db "$(DATA_DIR)/web-leaderboard.sqlite3"

test-web: web
	cmake --build build/release --target umbra umbra-leaderboard-server
	@scripts/prepare-test-tools
	node tests/web/run-web-tests.js

FORCE:
