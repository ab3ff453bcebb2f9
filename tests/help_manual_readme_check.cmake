# `hakorune --help` in English and in Japanese, the manual page in English and in Japanese, and
# the README's option table name the same options with the same value words (--carry
# none|all|mixed), and the help, the manual pages and the README give the same exit statuses,
# status 1 told in full, and say that messages are Japanese under a Japanese locale. The manual pages are read as man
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

# The exit statuses of an "Exit status: 0 done; 1 ...; 2 ..." paragraph (in Japanese,
# "終了ステータス: 0 できました; 1 ...").
function(statuses_in_paragraph text out)
  if(NOT text MATCHES "(Exit status|終了ステータス): ([^\n]*(\n[^\n]+)*)")
    message(FATAL_ERROR "no \"Exit status:\" paragraph in:\n${text}")
  endif()
  set(CMAKE_MATCH_1 "${CMAKE_MATCH_2}")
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

# What status 1 means, told in full: fewer problems than a sheet needs, or none at all.
# TEXT is the part of a document that tells status 1; LANGUAGE "en" or "ja".
function(check_status_one what text language)
  string(REGEX REPLACE "[ \t\n]+" " " text "${text}")
  if(language STREQUAL "ja")
    set(fewer "少ない")
    set(none "1つもない")
  else()
    set(fewer "fewer")
    set(none "(none|no problem) at all")
  endif()
  if(NOT text MATCHES "${fewer}" OR NOT text MATCHES "${none}")
    string(APPEND failures "${what}: exit status 1 must say both that the settings admit fewer "
                           "problems than a sheet needs and that they may admit none at all: "
                           "${text}\n")
    set(failures "${failures}" PARENT_SCOPE)
  endif()
endfunction()

# The language of the messages, told as the program does it: Japanese under a Japanese
# locale, English otherwise; never "in English" alone.
function(check_message_language what text language)
  string(REGEX REPLACE "[ \t\n]+" " " text "${text}")
  if(language STREQUAL "ja")
    set(told "日本語のロケール")
    set(wrong "メッセージは英語で")
  else()
    set(told "in Japanese under a Japanese locale")
    set(wrong "Messages are in English")
  endif()
  if(NOT text MATCHES "${told}" OR text MATCHES "${wrong}")
    string(APPEND failures "${what}: must say that messages are in Japanese under a Japanese "
                           "locale (\"${told}\"), and in English otherwise\n")
    set(failures "${failures}" PARENT_SCOPE)
  endif()
endfunction()

# Status 1's clause of an "Exit status:" paragraph.
function(status_one_in_paragraph text out)
  string(REGEX REPLACE "[ \t\n]+" " " text "${text}")
  if(text MATCHES "; 1 (.*); 2 ")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Status 1's item of a manual page's source.
function(status_one_in_manual source out)
  file(READ ${source} roff)
  if(roff MATCHES "\n\\.B 1\n(([^.\n][^\n]*\n)+)")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(failures "")

# The help in English whatever the tests' locale, and in Japanese.
execute_process(COMMAND env LC_ALL=C.UTF-8 ${HAKORUNE} --help OUTPUT_VARIABLE help
                RESULT_VARIABLE helped)
if(NOT helped EQUAL 0)
  message(FATAL_ERROR "hakorune --help exited with ${helped}")
endif()
options_in("${help}" help_options help_choices)
statuses_in_paragraph("${help}" help_statuses)
status_one_in_paragraph("${help}" one)
check_status_one("hakorune --help" "${one}" en)
check_message_language("hakorune --help" "${help}" en)

execute_process(COMMAND env LC_ALL=ja_JP.UTF-8 ${HAKORUNE} --help OUTPUT_VARIABLE help_ja
                RESULT_VARIABLE helped)
if(NOT helped EQUAL 0)
  message(FATAL_ERROR "LC_ALL=ja_JP.UTF-8 hakorune --help exited with ${helped}")
endif()

file(READ ${README} readme)
if(NOT readme MATCHES "\n\\| option \\|[^\n]*\n((\\|[^\n]*\n)+)")
  message(FATAL_ERROR "the README has no option table")
endif()
string(REPLACE "\\|" "|" table "${CMAKE_MATCH_1}")
options_in("${table}" readme_options readme_choices)
statuses_in_paragraph("${readme}" readme_statuses)
status_one_in_paragraph("${readme}" one)
check_status_one("the README" "${one}" en)
check_message_language("the README" "${readme}" en)
# The table lists what the commands take; --help and --version are in the text above it.
set(expected_readme_options ${help_options})
list(REMOVE_ITEM expected_readme_options --help --version)

macro(compare what expected actual)
  if(NOT "${expected}" STREQUAL "${actual}")
    string(APPEND failures "${what}:\n  hakorune --help: ${expected}\n  here:            ${actual}\n")
  endif()
endmacro()
compare("the README's option table, its options" "${expected_readme_options}" "${readme_options}")
compare("the README's option table, the value words" "${help_choices}" "${readme_choices}")
compare("the README's exit statuses" "${help_statuses}" "${readme_statuses}")

options_in("${help_ja}" help_ja_options help_ja_choices)
statuses_in_paragraph("${help_ja}" help_ja_statuses)
compare("the Japanese help, its options" "${help_options}" "${help_ja_options}")
compare("the Japanese help, the value words" "${help_choices}" "${help_ja_choices}")
compare("the Japanese help, its exit statuses" "${help_statuses}" "${help_ja_statuses}")
status_one_in_paragraph("${help_ja}" one)
check_status_one("the Japanese help" "${one}" ja)
check_message_language("the Japanese help" "${help_ja}" ja)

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
  if(page STREQUAL MAN_JA OR page STREQUAL "${MAN_JA}")
    set(language ja)
  else()
    set(language en)
  endif()
  status_one_in_manual(${page} one)
  check_status_one("${page}" "${one}" ${language})
  check_message_language("${page}" "${shown}" ${language})
endforeach()

# The examples' commands, the lines between .nf and .fi of the EXAMPLES (例) section, as the
# manual's source writes them: both manuals show the same commands.
function(example_commands source out)
  file(STRINGS ${source} lines ENCODING UTF-8)
  set(commands "")
  set(in_examples FALSE)
  set(in_block FALSE)
  set(command "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^\\.SH ")
      if(line MATCHES "^\\.SH (EXAMPLES|例)$")
        set(in_examples TRUE)
      else()
        set(in_examples FALSE)
      endif()
    elseif(in_examples AND line STREQUAL ".nf")
      set(in_block TRUE)
    elseif(in_examples AND line STREQUAL ".fi")
      set(in_block FALSE)
      string(STRIP "${command}" command)
      list(APPEND commands "${command}")
      set(command "")
    elseif(in_block AND NOT line MATCHES "^\\.R[SE]$")
      string(REGEX REPLACE "^ +| *\\\\e$" "" line "${line}")
      string(APPEND command " ${line}")
    endif()
  endforeach()
  set(${out} "${commands}" PARENT_SCOPE)
endfunction()
example_commands(${MAN_EN} en_examples)
example_commands(${MAN_JA} ja_examples)
if(en_examples STREQUAL "")
  string(APPEND failures "${MAN_EN}: no example commands found\n")
endif()
if(NOT en_examples STREQUAL ja_examples)
  string(APPEND failures "the manuals' examples differ:\n  ${MAN_EN}: ${en_examples}\n  ${MAN_JA}: ${ja_examples}\n")
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "the help, the manual pages and the README disagree:\n${failures}")
endif()
message(STATUS "options: ${help_options}\nvalue words: ${help_choices}\nexit statuses: ${help_statuses}")
