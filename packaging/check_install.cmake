# Installs the build into PREFIX and runs the installed game from another folder: it must find
# its app package beside its program and play.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
foreach(f bin/littlecell share/littlecell/screens/screens.xml share/littlecell/icon.svg
          share/applications/example.littlecell.LittleCell.desktop
          share/metainfo/example.littlecell.LittleCell.metainfo.xml
          share/icons/hicolor/48x48/apps/example.littlecell.LittleCell.png
          share/icons/hicolor/512x512/apps/example.littlecell.LittleCell.png
          share/icons/hicolor/scalable/apps/example.littlecell.LittleCell.svg
          share/man/man6/littlecell.6)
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
