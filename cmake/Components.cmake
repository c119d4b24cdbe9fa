# formatter_component(NAME SOURCES ... [LINKS ...])
# One folder of the library: an object library whose objects go into the shared library, and which names
# the components it may use, so that an include against the direction of the arrows does not build.
function(formatter_component name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} OBJECT ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE FORMATTER_BUILDING_LIBRARY)
    # Logged source files are named relative to the repository.
    target_compile_options(${name} PRIVATE -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE formatter_warnings)
    set_property(GLOBAL APPEND PROPERTY FORMATTER_COMPONENTS ${name})
endfunction()

# formatter_platform_layer(NAME SOURCES ... [LINKS ...] [PRIVATE_LINKS ...])
# One platform layer: a shared library behind its public header folder Include/.
function(formatter_platform_layer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
    add_library(${name} SHARED ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/Include)
    target_compile_definitions(${name} PRIVATE FORMATTER_BUILDING_PLATFORM)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE formatter_warnings ${ARG_PRIVATE_LINKS})
endfunction()

# formatter_module(NAME SOURCES ... [PRIVATE_LINKS ...])
# A module that the platform loads at run time by name, from the library's own folder.
function(formatter_module name)
    cmake_parse_arguments(ARG "" "OUTPUT_NAME" "SOURCES;PRIVATE_LINKS" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE formatter_warnings ${ARG_PRIVATE_LINKS})
    set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${FORMATTER_MODULE_DIR})
    if(ARG_OUTPUT_NAME)
        set_target_properties(${name} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME})
    endif()
endfunction()

# formatter_test(NAME SOURCES ... [LINKS ...])
function(formatter_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
    target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main formatter_warnings)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${name}")
endfunction()
