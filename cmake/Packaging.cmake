# The Debian package (scripts/package): what `cmake --install` puts into /usr, with the shared
# libraries' packages found by dpkg-shlibdeps and the Qt plug-ins the program loads at run time
# (which no library dependency names) declared by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kt350)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "KT350")
set(CPACK_PACKAGE_CONTACT "KT350 <kt350@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "operator program of the KT350 air ion meter")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "operator program of the KT350 air ion meter
 Operates the portable KT350 air ion meter over a serial line: reads and writes its
 settings, downloads its stored measurement files and exports them as text or
 spreadsheet, runs interval campaigns and upgrades its firmware. Includes kt350-sim,
 a simulated instrument on a pseudo-terminal.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# the window system's plug-ins and the SVG plug-ins that draw the program's icon
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
# Qt's own dialogs in German
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
