# Installs the build into a fresh folder and checks what lands there: the program, a valid
# menu entry that starts it by name, with Japanese and English names, and its icon.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY} --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(path bin/hakorune share/applications/hakorune.desktop
             share/icons/hicolor/scalable/apps/hakorune.svg)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
execute_process(COMMAND desktop-file-validate ${PREFIX}/share/applications/hakorune.desktop
                RESULT_VARIABLE valid OUTPUT_VARIABLE complaints ERROR_VARIABLE complaints)
if(NOT valid EQUAL 0 OR NOT complaints STREQUAL "")
  message(FATAL_ERROR "the menu entry is not valid: ${complaints}")
endif()
file(READ ${PREFIX}/share/applications/hakorune.desktop entry)
foreach(line "Exec=hakorune" "Icon=hakorune" "Name=Hakorune" "Name[ja]=はこるね 計算プリント")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the menu entry lacks the line ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
