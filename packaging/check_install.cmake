# Installs the build into PREFIX and runs the installed game from another folder: it must find
# its app package beside its program and play.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
foreach(f bin/littlecell share/littlecell/screens/screens.xml share/littlecell/icon.svg
          share/applications/com.littlecell.littlecell.desktop
          share/metainfo/com.littlecell.littlecell.metainfo.xml
          share/icons/hicolor/16x16/apps/com.littlecell.littlecell.png
          share/icons/hicolor/48x48/apps/com.littlecell.littlecell.png
          share/icons/hicolor/512x512/apps/com.littlecell.littlecell.png
          share/icons/hicolor/scalable/apps/com.littlecell.littlecell.svg
          share/man/man6/littlecell.6 share/doc/littlecell/LICENSE)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "the install has no ${f}")
  endif()
endforeach()
execute_process(COMMAND ${PREFIX}/bin/littlecell --headless --frames 30 --dump-state
  WORKING_DIRECTORY ${PREFIX}/..
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "GM.verInfo=Ver ")
  message(FATAL_ERROR "the installed game did not run (${rc}):\n${out}\n${err}")
endif()
