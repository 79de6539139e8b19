# The two set-up commands of a fresh machine are `make run` and `make test`.
JOBS      ?= $(shell nproc)
RUN_DIR   := build/release
TEST_DIR  := build/asan
BENCH_DIR := build/bench
PREFIX    ?= /usr/local

.PHONY: all run test bench install clean

all:
	cmake -S . -B $(RUN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_TESTS=OFF
	cmake --build $(RUN_DIR) -j $(JOBS)

# Starts the program on the bundled sample master list.
run: all
	@if [ -x $(RUN_DIR)/app/quillory ]; then \
	  cd data && exec ../$(RUN_DIR)/app/quillory; \
	else \
	  echo "quillory: the program is not built yet (no app/ layer)"; \
	fi

# Every test, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test:
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DQUILLORY_SANITIZE=ON -DQUILLORY_TESTS=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench:
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DQUILLORY_TESTS=OFF -DQUILLORY_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $(BENCH_DIR)/bench/*/bench_*; do [ -x "$$b" ] && "$$b"; done; true

install:
	cmake -S . -B $(RUN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_TESTS=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(RUN_DIR) -j $(JOBS)
	cmake --install $(RUN_DIR) --prefix $(PREFIX)

clean:
	rm -rf build
