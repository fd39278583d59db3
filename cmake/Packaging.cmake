# Release packages, made by CPack from the install rules of packaging/:
#   cmake --build <tree> --target packages     (make package: the Release tree)
# writes into <tree>/packages
#   umbra_<version>_<arch>.deb                     the game (component `game`)
#   umbra-leaderboard-server_<version>_<arch>.deb  the leaderboard server as a systemd service
#   umbra-<version>-linux-<arch>.tar.gz            the game's install tree, run where it is unpacked
# and the detached debug information of both .deb files as -dbgsym .ddeb packages.
# Name, version, licence and application id are the project's and packaging/'s own settings.
set(UMBRA_PACKAGE_CONTACT "The Umbra developers <umbra@example.org>"
    CACHE STRING "Maintainer named by the packages")

# A Debian changelog dates its entry the way e-mail does: "Wed, 23 Dec 2026 00:00:00 +0000".
function(umbra_mail_date iso_date out)
  string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" valid "${iso_date}")
  if(NOT valid)
    message(FATAL_ERROR "UMBRA_RELEASE_DATE is not YYYY-MM-DD: ${iso_date}")
  endif()
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  # Sakamoto's weekday formula, 0 = Sunday.
  set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET month_offsets ${index} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${index} month_name)
  if(day LESS 10)
    set(day "0${day}")
  endif()
  set(${out} "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# copyright and changelog.gz, as Debian's policy asks of every package, for `component` under
# share/doc/`package`. The changelog is compressed without a name or time stamp so that the same
# release makes the same bytes.
function(umbra_package_docs component package)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/doc)
  umbra_mail_date("${UMBRA_RELEASE_DATE}" UMBRA_RELEASE_DATE_RFC2822)
  string(SUBSTRING "${UMBRA_RELEASE_DATE}" 0 4 UMBRA_COPYRIGHT_YEAR)
  set(UMBRA_PACKAGE_SOURCE umbra)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${out}/copyright @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${out}/changelog @ONLY)
  if(${out}/changelog IS_NEWER_THAN ${out}/changelog.gz)
    execute_process(COMMAND gzip -9nc ${out}/changelog OUTPUT_FILE ${out}/changelog.gz.tmp
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip failed on ${out}/changelog")
    endif()
    file(RENAME ${out}/changelog.gz.tmp ${out}/changelog.gz)
  endif()
  install(FILES ${out}/copyright ${out}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component} ${ARGN})
endfunction()

set(CPACK_PACKAGE_NAME umbra)
set(CPACK_PACKAGE_VENDOR "The Umbra developers")
set(CPACK_PACKAGE_CONTACT "${UMBRA_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_COMPONENTS_ALL game server)
set(CPACK_COMPONENT_GAME_DESCRIPTION
    "portrait night-walk game played with one finger
A child walks through a chain of rooms stacked one above the other at night.
Hold to walk, let go to stand still, and the fear of the dark starts to climb:
when it reaches the top, the night is lost.

Shadows, spikes and mud wait in the rooms; a lamp, a teddy bear and a jar of
stars help along the way, and the star coins collected buy new outfits for the
child. Plays with the mouse, a touch screen, the keyboard or a gamepad.")
set(CPACK_COMPONENT_SERVER_DESCRIPTION
    "leaderboard server for the Umbra game
Answers the game's leaderboard protocol over HTTP and keeps players and daily
boards in an SQLite file or a PostgreSQL database.

The service umbra-leaderboard-server runs under its own system user, keeps its
state in /var/lib/umbra-leaderboard and listens on 127.0.0.1:9000; its settings
are in /etc/umbra-leaderboard/server.conf. It starts once enabled:
systemctl enable --now umbra-leaderboard-server")

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE umbra)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Debian ships programs stripped, their debug information in -dbgsym packages (where the crash
# reports' function, file and line come from once installed). CPack strips them itself.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME umbra)
# The texts are drawn in DejaVu from the system's font folder; sharing opens xdg-open.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_DEBIAN_GAME_PACKAGE_SUGGESTS xdg-utils)
set(CPACK_DEBIAN_SERVER_PACKAGE_NAME umbra-leaderboard-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser, libjemalloc2")
set(server_dir ${PROJECT_SOURCE_DIR}/packaging/server)
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${server_dir}/postinst ${server_dir}/prerm ${server_dir}/postrm ${server_dir}/conffiles)

set(CPACK_ARCHIVE_GAME_FILE_NAME umbra-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
# The tarball holds the game only and keeps its symbols: nothing brings it a -dbgsym package.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/CPackPerGenerator.cmake)

set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/packages)
include(CPack)

# Emptied first, so that the folder holds this build's packages only.
add_custom_target(
  packages
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${PROJECT_BINARY_DIR}/packages
  COMMAND ${CMAKE_CPACK_COMMAND} --config ${PROJECT_BINARY_DIR}/CPackConfig.cmake
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
  USES_TERMINAL VERBATIM
  COMMENT "Packaging into ${PROJECT_BINARY_DIR}/packages")
add_dependencies(packages umbra umbra_icons umbra-leaderboard-server)
