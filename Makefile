# make play: install what is missing, build in Release, start the game in a window.
# make test: install what is missing, build with warnings as errors, run every test through ctest.
# make check: the C++ files as the checked-in .clang-format has them, and a build without a warning.
# make server: build the cloud save server and run it on 127.0.0.1:8090 (the game's default address).
# make rooms: run the room server (lobby and game rooms) on 127.0.0.1:2567; REDIS_URL shares it.
JOBS ?= $(shell nproc)
RELEASE_DIR ?= build/release
TEST_DIR ?= build/test
SERVER_DIR ?= build/save-server
SAVE_PORT ?= 8090
ROOMS_PORT ?= 2567
# The game's data folder: its login-token key file is the one the server checks the logins with.
KORVATH_DATA ?= $(or $(XDG_DATA_HOME),$(HOME)/.local/share)/korvath

.PHONY: play test test-build check format-check build server rooms deps clean

deps:
	./tools/install-deps.sh

build: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DKORVATH_TESTS=OFF -DKORVATH_BENCH=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target korvath

play: build
	./$(RELEASE_DIR)/korvath

test-build: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVATH_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)

test: test-build
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

server: deps
	cmake -S . -B $(SERVER_DIR) -DCMAKE_BUILD_TYPE=Release -DKORVATH_TESTS=OFF -DKORVATH_BENCH=OFF
	cmake --build $(SERVER_DIR) -j $(JOBS) --target korvath-save-server
	./$(SERVER_DIR)/korvath-save-server --port $(SAVE_PORT) --db $(SERVER_DIR)/saves.sqlite \
		--secret-file $(KORVATH_DATA)/login-token.secret

# Every tracked C++ file; fails when clang-format would change any of them.
format-check: deps
	git ls-files -z '*.cpp' '*.h' '*.hpp' '*.cc' | xargs -0 clang-format --dry-run --Werror

check: format-check test-build

rooms: deps
	node server/rooms/src/index.js --port $(ROOMS_PORT)

clean:
	rm -rf build
