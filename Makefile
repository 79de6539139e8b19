# The two set-up commands of a fresh machine are `make run` and `make test`.
JOBS      ?= $(shell nproc)
RUN_DIR   := build/release
TEST_DIR  := build/asan
CHECKED_DIR := build/checked
TSAN_DIR  := build/tsan
BENCH_DIR := build/bench
FUZZ_DIR  ?= build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)
PREFIX    ?= /usr/local
PACKAGE_DIR := build/package

.PHONY: all run test bench fuzz install package clean format format-check lint lint-fix

all:
	cmake -S . -B $(RUN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_TESTS=OFF
	cmake --build $(RUN_DIR) -j $(JOBS)

# Starts the program on the bundled sample master list, here, so that the
# files it exports and prints land beside the Makefile and not in data/.
run: all
	@if [ -x $(RUN_DIR)/app/quillory ]; then \
	  exec $(RUN_DIR)/app/quillory --master data/SPELLS.DAT; \
	else \
	  echo "quillory: the program is not built yet (no app/ layer)"; \
	fi

# Every test, built with AddressSanitizer and UndefinedBehaviorSanitizer; then
# a second build without sanitizers but with assertions (-O2, no NDEBUG) for
# what cannot run under them or would take too long there: the long monkey
# and the address-space limits. It builds only those two test programs.
# A third, under ThreadSanitizer, builds and runs only the test of the
# loader that reads on several threads. All treat warnings as errors.
test:
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DQUILLORY_SANITIZE=ON -DQUILLORY_TESTS=ON -DQUILLORY_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cmake -S . -B $(CHECKED_DIR) -DCMAKE_BUILD_TYPE=Checked -DCMAKE_CXX_FLAGS_CHECKED=-O2 -DQUILLORY_TESTS=ON -DQUILLORY_CHECKED=ON -DQUILLORY_WERROR=ON
	cmake --build $(CHECKED_DIR) -j $(JOBS) --target monkey_long_tests memory_tests
	cmake -S . -B $(TSAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_TESTS=ON -DQUILLORY_TSAN=ON -DQUILLORY_WERROR=ON
	cmake --build $(TSAN_DIR) -j $(JOBS) --target parallel_load_tests
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)
	cd $(TSAN_DIR) && ctest --output-on-failure -j $(JOBS)
	@cd $(CHECKED_DIR) && ctest --verbose -j $(JOBS) > ctest.log 2>&1; status=$$?; \
	  grep -E '^[0-9]+: (monkey:|room )' ctest.log; grep -E 'tests passed|tests failed' ctest.log; \
	  if [ $$status -ne 0 ]; then grep -E 'Failure|FAILED|Which is|Expected|Actual' ctest.log | head -100; \
	  echo "see $(CHECKED_DIR)/ctest.log"; fi; exit $$status

bench:
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DQUILLORY_TESTS=OFF -DQUILLORY_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@# The columnar engine the loader is measured against, into a folder of
	@# the build; without npm or the registry its row is left out.
	@mkdir -p $(BENCH_DIR)/npm; \
	  if ! command -v npm >/dev/null; then echo "bench: no npm, so no engine row"; \
	  elif ! npm install --silent --no-audit --no-fund --prefix $(BENCH_DIR)/npm @duckdb/node-api >/dev/null 2>&1; then \
	    echo "bench: @duckdb/node-api could not be installed, so no engine row"; fi
	@for b in $(BENCH_DIR)/bench/*/bench_*; do [ -x "$$b" ] && QUILLORY_ENGINE_DIR=$(CURDIR)/$(BENCH_DIR)/npm "$$b"; done; true
	-python3 bench/app/interactive_bench.py --build $(BENCH_DIR)

# The libFuzzer targets (clang, ASan, UBSan), each run FUZZ_SECONDS on
# FUZZ_JOBS workers from the seed corpus in fuzz/corpus. New inputs gather in
# $(FUZZ_DIR)/corpus-*, crashes in $(FUZZ_DIR)/crashers: keep a minimised one
# in fuzz/crashers/<target>/ with its fix, and the test suite replays it.
fuzz:
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_FUZZ=ON -DQUILLORY_TESTS=OFF
	cmake --build $(FUZZ_DIR) --target fuzz_spell_file fuzz_writers fuzz_key_decoder fuzz_book_file fuzz_desktop_state fuzz_settings -j $(JOBS)
	@for t in spell_file writers key_decoder book_file desktop_state settings; do \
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

# The Debian package, build/package/quillory_<version>_<arch>.deb: a release
# build for /usr with Debian's hardening flags (dpkg-buildflags, in
# dpkg-dev), packed by CPack from the install rules.
package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
package:
	cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DQUILLORY_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	rm -f $(PACKAGE_DIR)/quillory_*.deb
	cd $(PACKAGE_DIR) && cpack -G DEB

# The tree's C++ is formatted with .clang-format; CI fails on a file that is not.
FORMAT_FILES = $(shell git ls-files '*.cpp' '*.h')
format:
	clang-format -i $(FORMAT_FILES)

format-check:
	@clang-format --dry-run --Werror $(FORMAT_FILES) && echo "format-check: every file formatted"

# The naming rule of tv/README.md, checked by clang-tidy (.clang-tidy) on
# every source the build compiles, warnings as errors; CI runs it after
# format-check. lint-fix applies the rule to the whole tree and formats;
# what it cannot rename, the lint after it lists.
lint:
	@tests/lint/tidy.sh $(JOBS)

lint-fix:
	tests/lint/tidy.sh --fix $(JOBS)
	clang-format -i $(FORMAT_FILES)
	@tests/lint/tidy.sh $(JOBS)

clean:
	rm -rf build
