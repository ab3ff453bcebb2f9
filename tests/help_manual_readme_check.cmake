# `hakorune --help`, the manual page in English and in Japanese, and the README's option table
# name the same options with the same value words (--carry none|all|mixed), and the help, the
# manual pages and the README give the same exit statuses. The manual pages are read as man
# shows them (groff, no line breaks); the README's table is the one under its "option" heading.
#   cmake -DHAKORUNE=program -DMAN_EN=hakorune.1 -DMAN_JA=ja/hakorune.1 -DREADME=README.md
#         -P help_manual_readme_check.cmake
cmake_minimum_required(VERSION 3.25)

# The options in TEXT ("--first", "-o") and, apart, each option with its alternatives
# ("--carry=none|all|mixed"), sorted and without repeats.
function(options_in text options_out choices_out)
  # Square brackets and semicolons would split CMake's lists where the text does not.
  string(REGEX REPLACE "[][;]" " " text " ${text}")
  string(REGEX MATCHALL "[ \t\n(|`,]--?[a-z][a-z0-9]*(-[a-z0-9]+)*( [a-z0-9-]+(\\|[a-z0-9-]+)+)?"
         found "${text}")
  set(options "")
  set(choices "")
  foreach(item IN LISTS found)
    string(SUBSTRING "${item}" 1 -1 item)
    if(item MATCHES "^([^ ]+) (.+)$")
      list(APPEND options "${CMAKE_MATCH_1}")
      list(APPEND choices "${CMAKE_MATCH_1}=${CMAKE_MATCH_2}")
    else()
      list(APPEND options "${item}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES options)
  list(SORT options)
  list(REMOVE_DUPLICATES choices)
  list(SORT choices)
  set(${options_out} "${options}" PARENT_SCOPE)
  set(${choices_out} "${choices}" PARENT_SCOPE)
endfunction()

# The exit statuses of an "Exit status: 0 done; 1 ...; 2 ..." paragraph.
function(statuses_in_paragraph text out)
  if(NOT text MATCHES "Exit status: ([^\n]*(\n[^\n]+)*)")
    message(FATAL_ERROR "no \"Exit status:\" paragraph in:\n${text}")
  endif()
  string(REPLACE ";" "," clauses "${CMAKE_MATCH_1}")
  string(REGEX MATCHALL "(^|, )[0-9]+ " found "${clauses}")
  list(TRANSFORM found REPLACE "[, ]" "")
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The exit statuses a manual page's source lists: each a ".TP" tag set in bold.
function(statuses_in_manual source out)
  file(READ ${source} roff)
  string(REGEX MATCHALL "\n\\.TP\n\\.B [0-9]+\n" found "${roff}")
  list(TRANSFORM found REPLACE "[^0-9]" "")
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

execute_process(COMMAND ${HAKORUNE} --help OUTPUT_VARIABLE help RESULT_VARIABLE helped)
if(NOT helped EQUAL 0)
  message(FATAL_ERROR "hakorune --help exited with ${helped}")
endif()
options_in("${help}" help_options help_choices)
statuses_in_paragraph("${help}" help_statuses)

file(READ ${README} readme)
if(NOT readme MATCHES "\n\\| option \\|[^\n]*\n((\\|[^\n]*\n)+)")
  message(FATAL_ERROR "the README has no option table")
endif()
string(REPLACE "\\|" "|" table "${CMAKE_MATCH_1}")
options_in("${table}" readme_options readme_choices)
statuses_in_paragraph("${readme}" readme_statuses)
# The table lists what the commands take; --help and --version are in the text above it.
set(expected_readme_options ${help_options})
list(REMOVE_ITEM expected_readme_options --help --version)

set(failures "")
macro(compare what expected actual)
  if(NOT "${expected}" STREQUAL "${actual}")
    string(APPEND failures "${what}:\n  hakorune --help: ${expected}\n  here:            ${actual}\n")
  endif()
endmacro()
compare("the README's option table, its options" "${expected_readme_options}" "${readme_options}")
compare("the README's option table, the value words" "${help_choices}" "${readme_choices}")
compare("the README's exit statuses" "${help_statuses}" "${readme_statuses}")

foreach(page ${MAN_EN} ${MAN_JA})
  execute_process(COMMAND groff -k -man -Tutf8 -P-cbu -rLL=1000n ${page}
                  OUTPUT_VARIABLE shown ERROR_VARIABLE complaints RESULT_VARIABLE rendered)
  if(NOT rendered EQUAL 0 OR NOT complaints STREQUAL "")
    message(FATAL_ERROR "groff cannot show ${page}: ${complaints}")
  endif()
  options_in("${shown}" page_options page_choices)
  statuses_in_manual(${page} page_statuses)
  compare("${page}, its options" "${help_options}" "${page_options}")
  compare("${page}, the value words" "${help_choices}" "${page_choices}")
  compare("${page}, its exit statuses" "${help_statuses}" "${page_statuses}")
endforeach()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "the help, the manual pages and the README disagree:\n${failures}")
endif()
message(STATUS "options: ${help_options}\nvalue words: ${help_choices}\nexit statuses: ${help_statuses}")
