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

# The demo: release build of orx and the plug-in, a fresh data directory under build/demo (project,
# control job, world), then every headless script of examples/demo with its screens printed.
DEMO_DIR := build/demo

.PHONY: demo run

demo: deps
	cmake -S . -B $(RELEASE_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target orx ORXApplications
	examples/demo/run-demo.sh run $(RELEASE_DIR)/bin/orx $(DEMO_DIR)

# The terminal UI on the demo's data directory.
run: deps
	cmake -S . -B $(RELEASE_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target orx ORXApplications
	examples/demo/run-demo.sh prepare $(RELEASE_DIR)/bin/orx $(DEMO_DIR)
	$(RELEASE_DIR)/bin/orx --data $(DEMO_DIR)/data
