# The CP932 tables: a host tool asks glibc's iconv and writes Cp932Table.h.
add_executable(veska_cp932gen ${CMAKE_SOURCE_DIR}/tools/cp932/Cp932TableGen.cpp)
add_custom_command(
  OUTPUT ${GEN_DIR}/Cp932Table.h ${GEN_DIR}/Cp932DecodeTable.h
  COMMAND veska_cp932gen ${GEN_DIR}/Cp932Table.h ${GEN_DIR}/Cp932DecodeTable.h
  DEPENDS veska_cp932gen
  COMMENT "Generating the CP932 tables"
  VERBATIM)
add_custom_target(veska_gen_platform DEPENDS ${GEN_DIR}/Cp932Table.h ${GEN_DIR}/Cp932DecodeTable.h)
list(APPEND VESKA_PLATFORM_GENERATED ${GEN_DIR}/Cp932Table.h ${GEN_DIR}/Cp932DecodeTable.h)

# The literal's verdicts, with the main compiler and with clang: text CP932 holds builds; a
# character it lacks (U+20AC is 8364, U+301C is 12316) or malformed UTF-8 stops the build
# with a message that says so.
if(VESKA_TESTS)
  find_program(VESKA_CLANGXX NAMES clang++ clang++-14)
  set(compilers ${CMAKE_CXX_COMPILER} ${VESKA_CLANGXX})
  list(REMOVE_DUPLICATES compilers)
  foreach(compiler ${compilers})
    get_filename_component(tag ${compiler} NAME)
    foreach(case
        "Builds|pass|全国地図 ﾊﾟﾀｰﾝ1 ①ⅰ髙|"
        "RejectsEuro|fail|価格€です|CP932 lacks.*(8364|u20ac)"
        "RejectsWaveDash|fail|〜|CP932 lacks.*(12316|u301c)"
        "RejectsBadUtf8|fail|\\xFF|not valid UTF-8"
        "RejectsOverlongUtf8|fail|\\xC1\\x81|not valid UTF-8")
      string(REPLACE "|" ";" parts "${case}")
      list(GET parts 0 name)
      list(GET parts 1 expect)
      list(GET parts 2 text)
      list(SUBLIST parts 3 -1 message)
      string(REPLACE ";" "|" message "${message}")
      add_test(NAME "Cp932Literal.${name}.${tag}"
        COMMAND ${CMAKE_COMMAND} -DCOMPILER=${compiler} "-DINCLUDES=${CMAKE_SOURCE_DIR}|${GEN_DIR}"
          -DWORK=${CMAKE_BINARY_DIR}/cp932-check "-DTEXT=${text}" -DEXPECT=${expect} "-DMESSAGE=${message}"
          -P ${CMAKE_SOURCE_DIR}/tools/cp932/CheckLiteral.cmake)
    endforeach()
  endforeach()
endif()
