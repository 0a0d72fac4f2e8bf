# Build-time generators. Each adds its outputs to VESKA_PLATFORM_GENERATED or
# VESKA_GAME_GENERATED and defines the custom targets the libraries wait for.
set(VESKA_PLATFORM_GENERATED)
set(VESKA_GAME_GENERATED)
foreach(gen cp932 datagen)
  include(${CMAKE_SOURCE_DIR}/tools/${gen}/Generate.cmake OPTIONAL)
endforeach()
