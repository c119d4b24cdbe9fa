# Logged source files are named relative to the repository, whether the compiler is handed their absolute
# paths or (as a compiler cache may do) paths relative to the build folder.
file(RELATIVE_PATH FORMATTER_SOURCE_FROM_BUILD ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
string(REGEX REPLACE "/$" "" FORMATTER_SOURCE_FROM_BUILD "${FORMATTER_SOURCE_FROM_BUILD}")
function(formatter_source_names target)
    target_compile_options(${target} PRIVATE -fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=
                                             -fmacro-prefix-map=${FORMATTER_SOURCE_FROM_BUILD}/=)
endfunction()

# formatter_component(NAME SOURCES ... [LINKS ...])
# One folder of the library: an object library whose objects go into the shared library, and which names
# the components it may use, so that an include against the direction of the arrows does not build.
function(formatter_component name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} OBJECT ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${name} PRIVATE FORMATTER_BUILDING_LIBRARY)
    formatter_source_names(${name})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE formatter_warnings)
    set_property(GLOBAL APPEND PROPERTY FORMATTER_COMPONENTS ${name})
    set_property(GLOBAL PROPERTY FORMATTER_LINKS_${name} ${ARG_LINKS})
endfunction()

# The components a list of targets stands on, themselves included, each once. Object libraries pass their usage
# requirements on but not their objects, so whoever links components directly must name every one beneath them.
function(formatter_component_closure out)
    set(closure "")
    set(pending ${ARGN})
    while(pending)
        list(POP_FRONT pending item)
        if(item IN_LIST closure)
            continue()
        endif()
        list(APPEND closure ${item})
        get_property(links GLOBAL PROPERTY FORMATTER_LINKS_${item})
        list(APPEND pending ${links})
    endwhile()
    set(${out} ${closure} PARENT_SCOPE)
endfunction()

# formatter_platform_layer(NAME SOURCES ... [LINKS ...] [PRIVATE_LINKS ...])
# One platform layer: a shared library behind its public header folder Include/, like the system library it
# stands in for, so that the host and the formatter share one store.
function(formatter_platform_layer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
    add_library(${name} SHARED ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/Include>
                                              $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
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
    formatter_source_names(${name})
    formatter_component_closure(links ${ARG_LINKS})
    target_link_libraries(${name} PRIVATE ${links} GTest::gtest GTest::gtest_main formatter_warnings)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${name}")
endfunction()
