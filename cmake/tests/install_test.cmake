# cmake -DBUILD=<build tree> -DWORK=<scratch folder> -DSAMPLE=<spectrum file> -P install_test.cmake
# Installs the build into a scratch prefix and checks what a user gets there: the program, its
# modules, the platform libraries, the settings files and the tools, each finding the others from
# the prefix alone; the desktop entry (valid where desktop-file-validate is installed), its icon
# and the file type; no test program or benchmark; and a user's settings file kept by a second
# install.
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")

function(install_into)
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${out}")
  endif()
endfunction()

install_into()

set(dir "${prefix}/lib/kedrus")
set(expected libabout.so libdorlin.so libkarvel.ini libkarvel.so libnelvar.ini libnelvar.so libplat_archive.so
    libplat_base.so libplat_com.so libplat_gdi.so libplat_net.so libplat_ole.so libplat_oleauto.so
    libplat_registry.so libplat_ui.so profcli regserver rodizora spcdump spcproc)
file(GLOB installed RELATIVE "${dir}" "${dir}/*")
list(SORT installed)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "lib/kedrus holds\n  ${installed}\nnot\n  ${expected}")
endif()
foreach(program rodizora spcdump spcproc profcli regserver)
  if(NOT IS_SYMLINK "${prefix}/bin/${program}" OR NOT EXISTS "${prefix}/bin/${program}")
    message(FATAL_ERROR "bin/${program} is no link to the installed program")
  endif()
endforeach()
foreach(file share/applications/rodizora.desktop share/icons/hicolor/256x256/apps/rodizora.png
             share/mime/packages/kedrus-jcamp-dx.xml)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "${file} was not installed")
  endif()
endforeach()

# The run paths name only the folder itself, never the build tree.
find_program(readelf readelf)
if(readelf)
  foreach(file rodizora libnelvar.so libplat_ui.so)
    execute_process(COMMAND ${readelf} -d "${dir}/${file}" OUTPUT_VARIABLE dynamic)
    string(REGEX MATCH "R(UN)?PATH\\)[^\n]*" path "${dynamic}")
    if(NOT path MATCHES "\\[\\$ORIGIN\\]$")
      message(FATAL_ERROR "${file}: run path ${path}")
    endif()
  endforeach()
endif()
# A tool runs from the prefix: the loader reads the sample.
execute_process(COMMAND "${prefix}/bin/spcdump" "${SAMPLE}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "format: JCAMP-DX")
  message(FATAL_ERROR "the installed spcdump did not read the sample (${rc}): ${out}")
endif()

find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND ${validate} "${prefix}/share/applications/rodizora.desktop"
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR out MATCHES "error:")
    message(FATAL_ERROR "desktop-file-validate: ${out}")
  endif()
  message(STATUS "desktop entry valid")
else()
  message(STATUS "desktop-file-validate is not installed: the entry was not validated")
endif()

# What the user saved into a module's settings file stays through another install.
file(WRITE "${dir}/libnelvar.ini" "[MACROS]\nMINE=EM;FT\n")
install_into()
file(READ "${dir}/libnelvar.ini" kept)
if(NOT kept STREQUAL "[MACROS]\nMINE=EM;FT\n")
  message(FATAL_ERROR "a second install replaced the user's libnelvar.ini")
endif()
message(STATUS "install-checked")
