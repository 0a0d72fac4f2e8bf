# make run    build the game and its data, then play
# make test   build with sanitizers and run every test headless
# make bench  run the benchmarks (release build): the game's steps, the canvas, the idle loop, the start
# make soak   the long seeded soak runs (sanitizer build)
# make fuzz   run each fuzz target for FUZZ_SECONDS under clang's libFuzzer and the sanitizers

JOBS ?= $(shell nproc 2>/dev/null || echo 4)
CMAKE_GEN := -G Ninja

FUZZ_SECONDS ?= 60

.PHONY: run test bench soak fuzz deps build build-test build-bench build-fuzz clean

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B build $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DVESKA_TESTS=OFF
	cmake --build build -j $(JOBS)

run: build
	cd build/data && ../veska

build-test: deps
	cmake -S . -B build-test $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DVESKA_SANITIZE=ON
	cmake --build build-test -j $(JOBS)

test: build-test
	cd build-test && ctest --output-on-failure -j $(JOBS)

# Soak tests carry "Soak" in their names; VESKA_SOAK=1 asks for their long runs.
soak: build-test
	cd build-test && VESKA_SOAK=1 ctest --output-on-failure --timeout 14400 -j $(JOBS) -R Soak

build-bench: deps
	cmake -S . -B build-bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DVESKA_BENCH=ON -DVESKA_TESTS=OFF
	cmake --build build-bench -j $(JOBS)

bench: build-bench
	cd build-bench && ./veska_bench

build-fuzz:
	@bash scripts/install-deps.sh --fuzz
	cmake -S . -B build-fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DVESKA_FUZZ=ON -DVESKA_TESTS=OFF
	cmake --build build-fuzz -j $(JOBS)

fuzz: build-fuzz
	bash tests/fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build build-test build-bench build-fuzz
