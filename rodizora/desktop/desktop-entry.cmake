# Run by the install (cmake_install.cmake) with DESKTOP_SOURCE_DIR set: writes the desktop entry
# for the prefix being installed and, for a prefix a desktop reads directly (/usr/local,
# ~/.local: no DESTDIR), brings the file type and entry caches up to date at once; a staged
# install (DESTDIR) leaves that to its package's own steps.
set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
# The entry starts the program where it was installed: the prefix's bin need not be on the PATH.
set(RODIZORA_EXEC "${CMAKE_INSTALL_PREFIX}/bin/rodizora")
if(RODIZORA_EXEC MATCHES " ")
  set(RODIZORA_EXEC "\"${RODIZORA_EXEC}\"")
endif()
configure_file(${DESKTOP_SOURCE_DIR}/rodizora.desktop.in "${prefix}/share/applications/rodizora.desktop" @ONLY)
message(STATUS "Installing: ${prefix}/share/applications/rodizora.desktop")
if("$ENV{DESTDIR}" STREQUAL "")
  find_program(update_mime update-mime-database)
  find_program(update_desktop update-desktop-database)
  if(update_mime)
    execute_process(COMMAND ${update_mime} "${prefix}/share/mime" OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(update_desktop)
    execute_process(COMMAND ${update_desktop} "${prefix}/share/applications" OUTPUT_QUIET ERROR_QUIET)
  endif()
endif()
