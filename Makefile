# The two set-up commands of a fresh machine are `make run` and `make test`.
JOBS      ?= $(shell nproc)
RUN_DIR   := build/release
TEST_DIR  := build/asan
BENCH_DIR := build/bench
FUZZ_DIR  ?= build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)
PREFIX    ?= /usr/local

.PHONY: all run test bench fuzz install clean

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
	-python3 bench/app/interactive_bench.py --build $(BENCH_DIR)

# The libFuzzer targets (clang, ASan, UBSan), each run FUZZ_SECONDS on
# FUZZ_JOBS workers from the seed corpus in fuzz/corpus. New inputs gather in
# $(FUZZ_DIR)/corpus-*, crashes in $(FUZZ_DIR)/crashers: keep a minimised one
# in fuzz/crashers/<target>/ with its fix, and the test suite replays it.
fuzz:
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_FUZZ=ON -DQUILLORY_TESTS=OFF
	cmake --build $(FUZZ_DIR) --target fuzz_spell_file fuzz_writers fuzz_key_decoder -j $(JOBS)
	@for t in spell_file writers key_decoder; do \
	  mkdir -p $(FUZZ_DIR)/corpus-$$t $(FUZZ_DIR)/crashers; \
	  echo "fuzz_$$t: $(FUZZ_SECONDS) s on $(FUZZ_JOBS) workers (logs in $(FUZZ_DIR)/fuzz-*.log)"; \
	  (cd $(FUZZ_DIR) && ./fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -jobs=$(FUZZ_JOBS) -workers=$(FUZZ_JOBS) \
	    -artifact_prefix=crashers/$$t- corpus-$$t $(CURDIR)/fuzz/corpus/$$t >/dev/null 2>&1); \
	  if ls $(FUZZ_DIR)/crashers/$$t-* >/dev/null 2>&1; then \
	    echo "fuzz_$$t found crashes:"; ls $(FUZZ_DIR)/crashers/$$t-*; exit 1; \
	  fi; \
	done

install:
	cmake -S . -B $(RUN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_TESTS=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(RUN_DIR) -j $(JOBS)
	cmake --install $(RUN_DIR) --prefix $(PREFIX)

clean:
	rm -rf build
