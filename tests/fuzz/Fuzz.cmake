# The fuzz targets of tests/fuzz. Each builds as a seed driver that runs the target once over
# its seeds from the data folder and over its regression inputs (a test of the normal suite),
# and with VESKA_FUZZ (clang) also as a libFuzzer program under the sanitizers (make fuzz).
option(VESKA_FUZZ "Build the libFuzzer programs (clang)" OFF)

set(FUZZ_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz)
set(FUZZ_TARGETS ScenarioFolder SlotFolder Picture Senzyutu Help Kanime)

if(VESKA_FUZZ)
  set(fuzz_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  # Every library a target reaches gets the coverage of the fuzzer.
  foreach(lib veska_formats veska_tables veska_platform veska_headless veska_game)
    target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link ${fuzz_sanitizers})
    target_link_options(${lib} PUBLIC ${fuzz_sanitizers})
  endforeach()
endif()

add_library(veska_fuzz_support STATIC ${FUZZ_DIR}/FuzzSupport.cpp ${FUZZ_DIR}/FolderFuzz.cpp)
target_link_libraries(veska_fuzz_support PUBLIC veska_game veska_headless)
target_compile_definitions(veska_fuzz_support PUBLIC VESKA_DATA_DIR="${DATA_DIR}")
if(TARGET veska_data)
  add_dependencies(veska_fuzz_support veska_data)
endif()

foreach(target ${FUZZ_TARGETS})
  add_executable(fuzz_${target}_seeds ${FUZZ_DIR}/Fuzz${target}.cpp ${FUZZ_DIR}/SeedDriver.cpp)
  target_link_libraries(fuzz_${target}_seeds PRIVATE veska_fuzz_support)
  if(VESKA_TESTS)
    add_test(NAME fuzz_seeds_${target} COMMAND fuzz_${target}_seeds ${FUZZ_DIR}/regressions/${target})
    set_tests_properties(fuzz_seeds_${target} PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
  endif()
  if(VESKA_FUZZ)
    add_executable(fuzz_${target} ${FUZZ_DIR}/Fuzz${target}.cpp)
    target_link_libraries(fuzz_${target} PRIVATE veska_fuzz_support)
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
  endif()
endforeach()
