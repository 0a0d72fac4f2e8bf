# The free data set: a host tool built from tools/datagen (without the game library, which
# compiles the hit-mask source the tool writes), run by the build.
set(DATAGEN_DIR ${CMAKE_SOURCE_DIR}/tools/datagen)
file(GLOB DATAGEN_LIB_SRC CONFIGURE_DEPENDS ${DATAGEN_DIR}/*.cpp)
list(REMOVE_ITEM DATAGEN_LIB_SRC ${DATAGEN_DIR}/DatagenMain.cpp)

# Everything but the entry point, shared with the tests. The file formats and the tables that
# the game has too come from the game's own small libraries.
add_library(veska_datagen_lib STATIC ${DATAGEN_LIB_SRC})
target_link_libraries(veska_datagen_lib PUBLIC veska_formats veska_tables)
# The generator runs on every build: optimise it even in debug builds.
target_compile_options(veska_datagen_lib PRIVATE -O2)

add_executable(veska_datagen ${DATAGEN_DIR}/DatagenMain.cpp)
target_link_libraries(veska_datagen PRIVATE veska_datagen_lib)

set(VESKA_HIT_MASK_SOURCE ${GEN_DIR}/KuniHitMask.cpp)
set(VESKA_RESOURCE_SOURCE ${GEN_DIR}/GeneratedPictures.cpp)
set(VESKA_DATA_STAMP ${CMAKE_BINARY_DIR}/datagen.stamp)
add_custom_command(
  OUTPUT ${VESKA_HIT_MASK_SOURCE} ${VESKA_RESOURCE_SOURCE} ${VESKA_DATA_STAMP} ${DATA_DIR}/MAP000.BMP
  COMMAND veska_datagen --data ${DATA_DIR} --masks ${VESKA_HIT_MASK_SOURCE} --resources ${VESKA_RESOURCE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E touch ${VESKA_DATA_STAMP}
  DEPENDS veska_datagen
  COMMENT "Generating the data set in ${DATA_DIR}"
  VERBATIM)

list(APPEND VESKA_GAME_GENERATED ${VESKA_HIT_MASK_SOURCE} ${VESKA_RESOURCE_SOURCE})
add_custom_target(veska_gen_game DEPENDS ${VESKA_HIT_MASK_SOURCE} ${VESKA_RESOURCE_SOURCE} ${VESKA_DATA_STAMP})
add_custom_target(veska_data DEPENDS veska_gen_game)

# The data-set tests also use the tool's own code (the validator, the generator).
function(veska_link_datagen_tests)
  if(TARGET test_datagen)
    target_link_libraries(test_datagen PRIVATE veska_datagen_lib)
    target_compile_definitions(test_datagen PRIVATE VESKA_DATAGEN_TOOL="$<TARGET_FILE:veska_datagen>"
      VESKA_HIT_MASK_SOURCE="${VESKA_HIT_MASK_SOURCE}" VESKA_RESOURCE_SOURCE="${VESKA_RESOURCE_SOURCE}")
    add_dependencies(test_datagen veska_datagen)
  endif()
endfunction()
cmake_language(DEFER CALL veska_link_datagen_tests)

# The contact sheet: every generated picture on one PNG, through the game's palette code
# (scripts/contact-sheet runs it).
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
function(veska_add_contact_sheet)
  add_executable(veska_contact_sheet ${CMAKE_SOURCE_DIR}/tools/contactsheet/ContactSheet.cpp)
  target_link_libraries(veska_contact_sheet PRIVATE veska_game veska_headless veska_fonts PkgConfig::LIBPNG)
endfunction()
cmake_language(DEFER CALL veska_add_contact_sheet)
