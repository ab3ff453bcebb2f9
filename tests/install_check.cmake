# Installs the build into a fresh folder and checks what lands there: the program, a valid
# menu entry that starts it by name, with Japanese and English names, its icon, the AppStream
# metadata, the manual page in English and Japanese where man looks for them, and the copyright
# file and changelog.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY} --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
set(entry_file share/applications/org.example.hakorune.desktop)
foreach(path bin/hakorune ${entry_file} share/icons/hicolor/scalable/apps/hakorune.svg
             share/metainfo/org.example.hakorune.metainfo.xml
             share/man/man1/hakorune.1.gz share/man/ja/man1/hakorune.1.gz
             share/doc/hakorune/copyright share/doc/hakorune/changelog.gz)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
execute_process(COMMAND desktop-file-validate ${PREFIX}/${entry_file}
                RESULT_VARIABLE valid OUTPUT_VARIABLE complaints ERROR_VARIABLE complaints)
if(NOT valid EQUAL 0 OR NOT complaints STREQUAL "")
  message(FATAL_ERROR "the menu entry is not valid: ${complaints}")
endif()
file(READ ${PREFIX}/${entry_file} entry)
foreach(line "Exec=hakorune" "Icon=hakorune" "Name=Hakorune" "Name[ja]=はこるね 計算プリント")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the menu entry lacks the line ${line}")
  endif()
endforeach()
# man finds each page by name and language, and shows it in that language.
foreach(pair "C=hakorune - make arithmetic drill sheets" "ja_JP.UTF-8=小学1年生向けの計算ドリル")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 language)
  list(GET pair 1 words)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LANGUAGE= LC_ALL= LANG=${language}
                          MANPATH=${PREFIX}/share/man MANWIDTH=80 MAN_DISABLE_SECCOMP=1
                          man hakorune
                  RESULT_VARIABLE shown OUTPUT_VARIABLE page ERROR_VARIABLE complaints)
  string(FIND "${page}" "${words}" at)
  if(NOT shown EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "LANG=${language} man hakorune does not show \"${words}\" "
                        "(exit ${shown}):\n${page}${complaints}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
