# formatter_fuzz_target(NAME SOURCES ... [LINKS ...])
# A fuzz target: one folder under Tests/Fuzz/ whose source defines LLVMFuzzerTestOneInput. With FORMATTER_FUZZ on,
# it becomes the libFuzzer program <NAME>Fuzz. In every build it also becomes the test <NAME>FuzzCases, which feeds
# each kept find under the folder's Cases/ and each seed under its Seeds/ to the same entry point, so that a mended
# fault stays mended.
set(FORMATTER_FUZZ_REPLAY ${PROJECT_SOURCE_DIR}/Tests/Fuzz/FuzzReplay.cpp)
function(formatter_fuzz_target name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    formatter_component_closure(links ${ARG_LINKS})
    set(programs ${name}FuzzCases)
    add_executable(${name}FuzzCases ${ARG_SOURCES} ${FORMATTER_FUZZ_REPLAY})
    if(FORMATTER_FUZZ)
        add_executable(${name}Fuzz ${ARG_SOURCES})
        target_link_options(${name}Fuzz PRIVATE -fsanitize=fuzzer)
        list(APPEND programs ${name}Fuzz)
    endif()
    foreach(program ${programs})
        formatter_source_names(${program})
        target_link_libraries(${program} PRIVATE ${links} formatter_warnings)
        target_include_directories(${program} PRIVATE ${PROJECT_SOURCE_DIR})
    endforeach()
    add_test(NAME ${name}FuzzCases
             COMMAND ${name}FuzzCases ${CMAKE_CURRENT_SOURCE_DIR}/Cases ${CMAKE_CURRENT_SOURCE_DIR}/Seeds)
    set_tests_properties(${name}FuzzCases PROPERTIES LABELS "${name}FuzzCases")
endfunction()
