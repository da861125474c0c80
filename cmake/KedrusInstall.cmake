# What `cmake --install <build> --prefix P` gives a user.
#
#   P/lib/kedrus/    the program, its modules (libnelvar.so, libkarvel.so, libabout.so,
#                    libdorlin.so), the platform libraries, the settings files the modules ship and
#                    the tools; every one finds the others beside it ($ORIGIN), and the program
#                    registers the modules beside it at its start (rodizora/app/controlmodules.h)
#   P/bin/           links to what a user runs: rodizora, spcdump, spcproc, profcli, regserver
#   P/share/         the desktop entry, its icon and the JCAMP-DX file type (rodizora/desktop)
#
# One folder for the program and its modules, because the program is built to find them there:
# its install directory is where it lies, and the modules and their settings files lie beside it.
# Test programs, test modules and benchmarks are not installed.
set(KEDRUS_INSTALL_DIR lib/kedrus)

set(kedrus_programs rodizora spcdump spcproc profcli regserver)
set(kedrus_libraries nelvar karvel about dorlin
    plat_base plat_registry plat_oleauto plat_archive plat_com_shared plat_gdi plat_ui plat_ole plat_net)
set_target_properties(${kedrus_programs} ${kedrus_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS ${kedrus_programs} RUNTIME DESTINATION ${KEDRUS_INSTALL_DIR})
install(TARGETS ${kedrus_libraries} LIBRARY DESTINATION ${KEDRUS_INSTALL_DIR})

# The settings files the modules ship, only where none is there: the one there is the user's too
# (macros, schemes), as in the build's bin/.
get_property(kedrus_settings GLOBAL PROPERTY KEDRUS_SHIPPED_SETTINGS)
foreach(file ${kedrus_settings})
  get_filename_component(name ${file} NAME)
  install(CODE "execute_process(COMMAND \"${CMAKE_COMMAND}\" -DSOURCE=${file}
    -DDESTINATION=\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KEDRUS_INSTALL_DIR}/${name}
    -P ${PROJECT_SOURCE_DIR}/cmake/InstallIfMissing.cmake)")
endforeach()

# The commands on the PATH.
install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")")
foreach(program ${kedrus_programs})
  install(CODE "file(CREATE_LINK ../${KEDRUS_INSTALL_DIR}/${program}
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${program}\" SYMBOLIC)")
endforeach()

# The suite installs the build into a scratch prefix and checks what a user gets there.
add_test(NAME install_prefix
  COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DWORK=${CMAKE_BINARY_DIR}/sandbox/install_prefix
    -DSAMPLE=${PROJECT_SOURCE_DIR}/samples/ethyl_acetate_fid.dx -P ${PROJECT_SOURCE_DIR}/cmake/tests/install_test.cmake)
set_tests_properties(install_prefix PROPERTIES LABELS rodizora PASS_REGULAR_EXPRESSION "install-checked"
  ENVIRONMENT "KEDRUS_REGISTRY_DIR=${CMAKE_BINARY_DIR}/sandbox/install_prefix/registry;HOME=${CMAKE_BINARY_DIR}/sandbox/install_prefix/home")
