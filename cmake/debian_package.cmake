# The Debian package (cpack -G DEB): both programs in /usr/lib/ravik, the settings program's desktop entry
# with its launcher (which leaves the first-launch flag for a new user), the icon, the copyright file and
# the changelog. Dependencies come from dpkg-shlibdeps.
include(GNUInstallDirs)
set(ravik_package_folder lib/ravik)
install(TARGETS Ravik Mirevane RUNTIME DESTINATION ${ravik_package_folder})
install(PROGRAMS packaging/linux/mirevane-launcher DESTINATION ${ravik_package_folder})
install(FILES packaging/linux/mirevane.desktop DESTINATION share/applications)
install(FILES resources/mirevane.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES packaging/linux/copyright DESTINATION share/doc/ravik)
# The package's version is the project's: the changelog's newest entry must be for it.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/linux/changelog ravik_changelog_head LIMIT_COUNT 1)
string(REPLACE "." "\\." ravik_version_pattern "${PROJECT_VERSION}")
if(NOT ravik_changelog_head MATCHES "^ravik \\(${ravik_version_pattern}\\) ")
    message(FATAL_ERROR "packaging/linux/changelog: its newest entry is not for version ${PROJECT_VERSION}")
endif()
# Debian wants the changelog compressed, with no time stamp in the archive.
set(ravik_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${ravik_changelog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/linux/changelog > ${ravik_changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/linux/changelog)
add_custom_target(ravik_changelog ALL DEPENDS ${ravik_changelog})
install(FILES ${ravik_changelog} DESTINATION share/doc/ravik)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ravik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "The Ravik developers <ravik@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "restricts when this PC may be used")
set(CPACK_PACKAGE_DESCRIPTION "Ravik watches the administrator's rules (time windows per weekday
and national holiday, a daily allowance of minutes) and, when a restriction
applies, counts down and locks the session, suspends, powers off or runs the
administrator's own command. Mirevane is its settings program, behind a
password.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's platform plugins (xcb) are a package of their own; locking and suspending go through systemd's
# loginctl and systemctl, a custom action's document through xdg-open.
# libssl3 holds the libcrypto.so.3 the programs open at run time for the password's digest; dpkg-shlibdeps
# cannot see a library that is opened rather than linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, libssl3")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, systemd, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
