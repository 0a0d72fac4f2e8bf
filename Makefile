# make run    build the game and its data, then play
# make test   build with sanitizers and run every test headless
# make bench  run the benchmarks (release build): the canvas, the idle loop, the program's start

JOBS ?= $(shell nproc 2>/dev/null || echo 4)
CMAKE_GEN := -G Ninja

.PHONY: run test bench deps build build-test build-bench clean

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

build-bench: deps
	cmake -S . -B build-bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DVESKA_BENCH=ON -DVESKA_TESTS=OFF
	cmake --build build-bench -j $(JOBS)

bench: build-bench
	cd build-bench && ./veska_bench

clean:
	rm -rf build build-test build-bench
