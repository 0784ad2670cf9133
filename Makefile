# make play: install what is missing, build in Release, start the game in a window.
# make test: install what is missing, build, run every test through ctest.
JOBS ?= $(shell nproc)
RELEASE_DIR ?= build/release
TEST_DIR ?= build/test

.PHONY: play test build deps clean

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

clean:
	rm -rf build
