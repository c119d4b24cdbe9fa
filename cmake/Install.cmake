# What `cmake --install` lays out under the prefix:
#   bin/formatter                           the command
#   lib/libFormatter.so, lib/libZelto.so,   the library and the platform layers it stands on
#     lib/libTorbell.so, lib/libGdi.so
#   lib/qtx.so, lib/quib.so, lib/rekmon.so, the run-time modules, in the library's own folder, where the loader
#     lib/trazeq.so                           looks for them
#   include/Formatter/..., include/Zelto/..., ...   the public headers, under the paths the sources include them by
#   lib/cmake/Formatter/                    the package: find_package(Formatter) gives Formatter::Formatter
# Everything finds its neighbours relative to itself, so the tree works from any prefix and may be moved whole.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(FORMATTER_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Formatter)
file(RELATIVE_PATH FORMATTER_LIB_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR})

set(FORMATTER_INSTALLED_LIBRARIES Formatter Zelto Torbell Gdi)
set(FORMATTER_INSTALLED_MODULES Qtx Quib Rekmon Trazeq)
# They are linked with the installed search path from the start, since the build tree has the same layout: a
# search path rewritten at install time is padded in the build tree with empty entries, which the loader reads as
# the working folder, so that a library planted there would be loaded.
set_target_properties(${FORMATTER_INSTALLED_LIBRARIES} ${FORMATTER_INSTALLED_MODULES}
                      PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
set_target_properties(formatter PROPERTIES INSTALL_RPATH "$ORIGIN/${FORMATTER_LIB_FROM_BIN}"
                                           BUILD_WITH_INSTALL_RPATH ON)

install(TARGETS ${FORMATTER_INSTALLED_LIBRARIES} EXPORT FormatterTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS ${FORMATTER_INSTALLED_MODULES} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS formatter RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The library's interface: the page and document functions, the font names, the formatter manager with its
# clients and messages, and what they are declared with.
install(FILES Formatter/FormatterApi.h Formatter/Formatter.h Formatter/DocumentFunctions.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/Formatter)
install(FILES Formatter/DFormat/DocFormatter/CProgressed.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/Formatter/DFormat/DocFormatter)
install(FILES Formatter/DFormat/Styles/FormattingSteps.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/Formatter/DFormat/Styles)
install(FILES Formatter/FontMapper/FontNames.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/Formatter/FontMapper)
install(FILES Formatter/FormatterMgr/ZFMCommand.h Formatter/FormatterMgr/ZFMCriticalSection.h
              Formatter/FormatterMgr/ZFMFormatterMgr.h Formatter/FormatterMgr/ZFMMessage.h
              Formatter/FormatterMgr/ZFMMsgAttr.h Formatter/FormatterMgr/ZFMNames.h
              Formatter/FormatterMgr/ZFMRealTimeFormatter.h Formatter/FormatterMgr/ZFMSendNotification.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/Formatter/FormatterMgr)
# What a caller hands pages in with and reads results from: the store, the engine library's settings and
# modules, and the interfaces of the modules a caller loads itself (the converter, the recogniser) or implements
# (the application log's dump objects).
# The store's header for failing a chosen call is for this project's tests only.
foreach(layer Zelto Torbell Trazeq Quib Rekmon)
    install(DIRECTORY Platform/${layer}/Include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
            PATTERN "ZeltoTesting.h" EXCLUDE)
endforeach()

install(EXPORT FormatterTargets NAMESPACE Formatter:: DESTINATION ${FORMATTER_PACKAGE_DIR})
configure_package_config_file(cmake/FormatterConfig.cmake.in ${PROJECT_BINARY_DIR}/FormatterConfig.cmake
                              INSTALL_DESTINATION ${FORMATTER_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/FormatterConfigVersion.cmake
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/FormatterConfig.cmake ${PROJECT_BINARY_DIR}/FormatterConfigVersion.cmake
        DESTINATION ${FORMATTER_PACKAGE_DIR})
