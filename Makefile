# make play: install what is missing, build in Release (with a profile of its own runs), start the game in a window.
# make test: install what is missing, build with warnings as errors, run every test through ctest.
# make check: the C++ files as the checked-in .clang-format has them, the room server's JavaScript as its pinned
# Prettier has it, and a build without a warning.
# make test-sanitize: the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer; any report fails.
# make server: build the cloud save server and run it on 127.0.0.1:8090 (the game's default address), with its own
#   key file in build/save-server and the stand-in login provider for the game's default accounts.
# make rooms: run the room server (lobby and game rooms) on 127.0.0.1:2567; ROOMS_PROCESSES=N runs N processes on
# ports 2567.. sharing one lobby through Redis (REDIS_URL, or a private redis-server started and stopped with them).
JOBS ?= $(shell nproc)
RELEASE_DIR ?= build/release
PROFILE_DIR ?= build/release-profile
TEST_DIR ?= build/test
SERVER_DIR ?= build/save-server
SANITIZE_DIR ?= build/sanitize
SAVE_PORT ?= 8090
ROOMS_PORT ?= 2567
ROOMS_PROCESSES ?= 1
# The accounts the stand-in login provider of make server logs in (the game's default ids).
SAVE_STAND_INS ?= facebook:100000000000001 playgames:g10000000000000000001

.PHONY: play test test-sanitize test-build check format-check js-format-check build server rooms deps clean

deps:
	./tools/install-deps.sh

# The Release game is compiled with a profile of its own headless runs (branch and inlining choices, the layout
# of hot code): a build that counts in $(PROFILE_DIR), the runs of tools/profile_train.sh, then the shipped build.
# The counts change no result of the game, only its speed.
build: deps
	cmake -S . -B $(PROFILE_DIR) -DCMAKE_BUILD_TYPE=Release -DKORVATH_TESTS=OFF -DKORVATH_BENCH=OFF \
		-DKORVATH_PROFILE=generate -DKORVATH_PROFILE_DATA=$(CURDIR)/$(PROFILE_DIR)/profile
	cmake --build $(PROFILE_DIR) -j $(JOBS) --target korvath
	./tools/profile_train.sh $(PROFILE_DIR)/korvath $(CURDIR)/$(PROFILE_DIR)/profile
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DKORVATH_TESTS=OFF -DKORVATH_BENCH=OFF \
		-DKORVATH_PROFILE=use -DKORVATH_PROFILE_DATA=$(CURDIR)/$(PROFILE_DIR)/profile
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target korvath

play: build
	./$(RELEASE_DIR)/korvath

test-build: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVATH_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

test: test-build
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

# ASan and LSan fail a test with their exit code; UBSan stops at its first report (halt_on_error). A report
# exits 86, a code korvath never uses, so a test that expects a spawned run to fail (exit 1 on a refused save)
# still fails on a report in that run. The leak suppressions name only leaks inside system libraries. The room
# server's Node tests have no C++ to check. The arena bots' whole matches over the room server follow the
# wall clock for ten minutes; their code runs under the sanitizers in the hub matches.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:exitcode=86 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=86

test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVATH_SANITIZE=ON -DKORVATH_BENCH=OFF
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) -E '^(RoomServer|ArenaBotsServerRun)\.'

server: deps
	cmake -S . -B $(SERVER_DIR) -DCMAKE_BUILD_TYPE=Release -DKORVATH_TESTS=OFF -DKORVATH_BENCH=OFF
	cmake --build $(SERVER_DIR) -j $(JOBS) --target korvath-save-server
	$(SERVER_DIR)/server/save/korvath-save-server --port $(SAVE_PORT) --db $(SERVER_DIR)/saves.sqlite \
		--secret-file $(SERVER_DIR)/login-token.secret $(addprefix --stand-in ,$(SAVE_STAND_INS))

# Every tracked C++ file; fails when clang-format would change any of them.
format-check: deps
	git ls-files -z '*.cpp' '*.h' '*.hpp' '*.cc' | xargs -0 clang-format --dry-run --Werror

# The room server's and its load test's JavaScript; Prettier is pinned in server/rooms/package-lock.json and
# installed with the server's packages (npm ci, by deps).
js-format-check: deps
	cd server/rooms && npm run --silent format-check

check: format-check js-format-check test-build

rooms: deps
	node server/rooms/src/cluster.js --port $(ROOMS_PORT) --processes $(ROOMS_PROCESSES)

clean:
	rm -rf build
