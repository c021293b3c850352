# One command per task; each first installs what is missing (scripts/install-deps).
JOBS       ?= $(shell nproc)
TEST_DIR   := build/test
RELEASE_DIR:= build/release
GENERATOR  := -G Ninja

.PHONY: all deps test bench build clean format

all: build

deps:
	@scripts/install-deps

# Debug build with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors;
# builds everything (benchmarks compiled, not run) and runs the whole test suite.
test: deps
	cmake -S . -B $(TEST_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug \
	    -DORX_SANITIZE=ON -DORX_WARNINGS_AS_ERRORS=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest -j $(JOBS) --output-on-failure

# Release build; runs every benchmark.
bench: deps
	cmake -S . -B $(RELEASE_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	cmake --build $(RELEASE_DIR) --target run_benchmarks

build: deps
	cmake -S . -B $(RELEASE_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# Rewrites the project's sources in the repository's style.
format: deps
	tests/checks/format.sh --fix .

clean:
	rm -rf build
