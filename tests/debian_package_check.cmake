# Makes the Debian package of a build folder with cpack and reads it back with dpkg-deb: the
# program, its menu entry, icon, metadata and manual pages under /usr; the package's name,
# version, section and maintainer; the copyright file made from LICENSE; the changelog of this
# version; and Depends that bring all the windows need on a fresh machine: the Qt libraries the program links
# (libqt6gui6 carries the xcb platform plugin), Qt's Japanese translations, CUPS' client library
# and the Japanese fonts.
#   cmake -DBINARY=build -DOUT=folder -DVERSION=x.y -DLICENSE=LICENSE -P debian_package_check.cmake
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
foreach(path usr/bin/hakorune usr/share/applications/org.example.hakorune.desktop
             usr/share/icons/hicolor/scalable/apps/hakorune.svg
             usr/share/metainfo/org.example.hakorune.metainfo.xml
             usr/share/man/man1/hakorune.1.gz usr/share/man/ja/man1/hakorune.1.gz
             usr/share/doc/hakorune/copyright usr/share/doc/hakorune/changelog.gz)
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
             "Section=education"
             "Maintainer=Hakorune developers <hakorune@users.noreply.example.org>")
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
# Each package once: what the program links comes from dpkg-shlibdeps with its version, and is
# not named again by hand.
set(once ${names})
list(REMOVE_DUPLICATES once)
list(LENGTH names named)
list(LENGTH once distinct)
if(NOT named EQUAL distinct)
  message(FATAL_ERROR "Depends names a package more than once: ${depends}")
endif()

field(Description description)
foreach(words "計算プリント" "arithmetic drill sheets")
  string(FIND "${description}" "${words}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the description lacks \"${words}\": ${description}")
  endif()
endforeach()
# The copyright file is machine-readable, and its licence is LICENSE's text word for word.
execute_process(COMMAND dpkg-deb -x ${deb} ${OUT}/root RESULT_VARIABLE unpacked)
if(NOT unpacked EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot unpack ${deb}")
endif()
file(READ ${OUT}/root/usr/share/doc/hakorune/copyright copyright)
if(NOT copyright MATCHES "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
   OR NOT copyright MATCHES "\nFiles: \\*\nCopyright: 2026 The Hakorune developers\nLicense: Expat\n"
   OR NOT copyright MATCHES "\nLicense: Expat\n( [^\n]*\n)+$")
  message(FATAL_ERROR "the copyright file is not in the machine-readable form:\n${copyright}")
endif()
string(REGEX REPLACE ".*\nLicense: Expat\n" "" granted "${copyright}")
string(REGEX REPLACE "(^|\n) \\.?" "\\1" granted "${granted}")
file(READ ${LICENSE} license)
string(FIND "${license}" "${granted}" at)
if(at EQUAL -1 OR NOT granted MATCHES "^Permission is hereby granted")
  message(FATAL_ERROR "the copyright file's licence is not LICENSE's:\n${granted}")
endif()

# The changelog's latest entry is this version's, signed by the maintainer.
execute_process(COMMAND gzip -dc ${OUT}/root/usr/share/doc/hakorune/changelog.gz
                OUTPUT_VARIABLE changelog RESULT_VARIABLE unzipped)
if(NOT unzipped EQUAL 0
   OR NOT changelog MATCHES "^hakorune \\(${VERSION}\\) unstable; urgency=medium\n"
   OR NOT changelog MATCHES "\n -- Hakorune developers <hakorune@users.noreply.example.org>  ")
  message(FATAL_ERROR "the changelog does not begin with version ${VERSION}:\n${changelog}")
endif()
file(REMOVE_RECURSE ${OUT})
