# Makes the Debian package of a build folder with cpack and reads it back with dpkg-deb: the
# program, its menu entry and icon under /usr, the package's name, version and section, and
# Depends that bring all the windows need on a fresh machine: the Qt libraries the program links
# (libqt6gui6 carries the xcb platform plugin), Qt's Japanese translations, CUPS' client library
# and the Japanese fonts.
#   cmake -DBINARY=build -DOUT=folder -DVERSION=x.y -P debian_package_check.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND cpack -G DEB --config ${BINARY}/CPackConfig.cmake -B ${OUT}
                RESULT_VARIABLE packed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "cpack -G DEB failed:\n${log}")
endif()
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(deb ${OUT}/hakorune_${VERSION}_${arch}.deb)
if(NOT EXISTS ${deb})
  file(GLOB made ${OUT}/*.deb)
  message(FATAL_ERROR "no ${deb}; cpack made: ${made}")
endif()

execute_process(COMMAND dpkg-deb --contents ${deb} OUTPUT_VARIABLE contents
                RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot read ${deb}")
endif()
foreach(path usr/bin/hakorune usr/share/applications/hakorune.desktop
             usr/share/icons/hicolor/scalable/apps/hakorune.svg)
  if(NOT contents MATCHES " \\./${path}\n")
    message(FATAL_ERROR "the package lacks /${path}:\n${contents}")
  endif()
endforeach()

# One field of the package's control file.
function(field name out)
  execute_process(COMMAND dpkg-deb --field ${deb} ${name} OUTPUT_VARIABLE value
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

foreach(pair "Package=hakorune" "Version=${VERSION}" "Architecture=${arch}"
             "Section=education" "Maintainer=Hakorune developers")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 expected)
  field(${name} value)
  if(NOT value STREQUAL expected)
    message(FATAL_ERROR "${name} is '${value}', not '${expected}'")
  endif()
endforeach()

field(Depends depends)
string(REGEX REPLACE " *\\([^)]*\\)" "" names "${depends}")
string(REPLACE ", " ";" names "${names}")
foreach(needed libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libstdc++6 libc6
               qt6-translations-l10n libcups2 fonts-ipafont-mincho fonts-ipafont-gothic)
  if(NOT needed IN_LIST names)
    message(FATAL_ERROR "Depends lacks ${needed}: ${depends}")
  endif()
endforeach()

field(Description description)
foreach(words "計算プリント" "arithmetic drill sheets")
  string(FIND "${description}" "${words}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the description lacks \"${words}\": ${description}")
  endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
