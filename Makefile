# The two commands a new user needs: `make demo` and `make test`.
# Both install what is missing (scripts/install-deps), configure and build.

BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps build build-demo build-asan test test-plain test-asan tsan demo bench package clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELBA_WERROR=ON $(CMAKE_ARGS)

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZELBA_WERROR=ON \
	  -DZELBA_SANITIZE=ON -DZELBA_BUILD_BENCH=OFF $(CMAKE_ARGS)

$(TSAN_BUILD)/build.ninja:
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELBA_WERROR=ON \
	  -DZELBA_TSAN=ON -DZELBA_BUILD_BENCH=OFF $(CMAKE_ARGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Only what the demo needs: the two programs and the demo archive, not tests or benchmarks.
build-demo: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target zelba zlb demo_archive

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

test: test-plain test-asan

# The tests whose code runs threads (the player's decode-ahead worker and mixer thread, the
# board's thumbnail decoding, the editor's background copy, the video export's worker and
# picture prefetching) under ThreadSanitizer. Not part of `make test`.
TSAN_TESTS = ThreadedPictureSource|DecodeAhead|MixerThread|BackgroundCopy|CopyProgress|BoardLogic|BoardDecoding|Thumbnail|VideoExportJob|ExportVideoDlg|PrefetchedPictures
tsan: deps $(TSAN_BUILD)/build.ninja
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target engine_tests player_tests editor_tests editor_dialogs_tests export_tests
	cd $(TSAN_BUILD) && \
	  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/scripts/tsan.supp \
	  ctest --output-on-failure -j $(JOBS) -R '$(TSAN_TESTS)'

demo: build-demo
	@bash scripts/demo $(BUILD)

# The Debian package, build/zelba_<version>_<arch>.deb, made from the programs, the
# portable player and the desktop files alone (no tests or benchmarks needed; the
# package target of the build folder builds everything first).
package: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target zelba zelbamaker zlb demo_archive man_pages portable_player
	cd $(BUILD) && cpack -G DEB

bench: build
	$(BUILD)/bench/zelba_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)
