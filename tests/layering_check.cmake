# Each folder of the program includes only itself and the folders below it: base, model, texts,
# sheet and address are stacked in that order; session and practice stand side by side on
# top of the core, and handin (the practice's record for the teacher) on practice; qt, forms
# and app sit above it, and web above the core alone.
# Run with -DSOURCE=<the project's root>.
cmake_minimum_required(VERSION 3.25)
set(layers
    "base:base"
    "model:base model"
    "texts:base model texts"
    "sheet:base model texts sheet"
    "address:base model texts sheet address"
    "session:base model texts sheet address session"
    "practice:base model texts sheet address practice"
    "handin:base model texts sheet address practice handin"
    "qt:base model texts sheet address session practice handin qt"
    "forms:base model texts sheet address session practice handin qt forms"
    "app:base model texts sheet address session practice handin qt forms app"
    "web:base model texts sheet address session practice handin web")
set(rooms)
foreach(layer IN LISTS layers)
  string(REPLACE ":" ";" pair "${layer}")
  list(GET pair 0 room)
  list(APPEND rooms ${room})
endforeach()
set(faults "")
foreach(layer IN LISTS layers)
  string(REPLACE ":" ";" pair "${layer}")
  list(GET pair 0 room)
  list(GET pair 1 allowed)
  string(REPLACE " " ";" allowed "${allowed}")
  file(GLOB_RECURSE sources "${SOURCE}/${room}/*.h" "${SOURCE}/${room}/*.cpp")
  # A room's own tests may reach past it (web/tests compares the page with the window).
  list(FILTER sources EXCLUDE REGEX "/tests/")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z0-9_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z0-9_]+)/.*" "\\1" folder "${line}")
      if(folder IN_LIST rooms AND NOT folder IN_LIST allowed)
        file(RELATIVE_PATH name "${SOURCE}" "${source}")
        string(APPEND faults "  ${name} includes ${folder}/, above ${room}/\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "rooms include rooms above them:\n${faults}")
endif()
