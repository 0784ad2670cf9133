# make play: install what is missing, build in Release, start the game in a window.
# make test: install what is missing, build, run every test through ctest.
# make server: build the cloud save server and run it on 127.0.0.1:8090 (the game's default address).
JOBS ?= $(shell nproc)
RELEASE_DIR ?= build/release
TEST_DIR ?= build/test
SERVER_DIR ?= build/save-server
SAVE_PORT ?= 8090
# The game's data folder: its login-token key file is the one the server checks the logins with.
KORVATH_DATA ?= $(or $(XDG_DATA_HOME),$(HOME)/.local/share)/korvath

.PHONY: play test build server deps clean

deps:
	./tools/install-deps.sh

build: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DKORVATH_TESTS=OFF -DKORVATH_BENCH=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target korvath

play: build
	./$(RELEASE_DIR)/korvath

test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

server: deps
	cmake -S . -B $(SERVER_DIR) -DCMAKE_BUILD_TYPE=Release -DKORVATH_TESTS=OFF -DKORVATH_BENCH=OFF
	cmake --build $(SERVER_DIR) -j $(JOBS) --target korvath-save-server
	./$(SERVER_DIR)/korvath-save-server --port $(SAVE_PORT) --db $(SERVER_DIR)/saves.sqlite \
		--secret-file $(KORVATH_DATA)/login-token.secret

clean:
	rm -rf build
