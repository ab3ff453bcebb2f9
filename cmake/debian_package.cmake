# `cpack -G DEB` in a build folder makes hakorune_VERSION_ARCH.deb of what `cmake --install`
# puts in place under /usr (the program, stripped; its menu entry, icon, AppStream metadata and
# manual pages; the copyright file and changelog under /usr/share/doc/hakorune). It is a native
# package: the version is the project's, and the changelog is changelog.gz. Its Depends are the Qt and C++
# libraries the program links, as dpkg-shlibdeps finds them (libqt6gui6 brings the xcb platform
# plugin the windows open with), and what it loads by name at run time.
set(CPACK_PACKAGE_NAME hakorune)
# The maintainer's name and address; the copyright file, the changelog and the AppStream
# metadata give the same.
set(HAKORUNE_MAINTAINER "Hakorune developers <hakorune@users.noreply.example.org>")
set(CPACK_PACKAGE_VENDOR "Hakorune developers")
set(CPACK_PACKAGE_CONTACT "${HAKORUNE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HAKORUNE_MAINTAINER}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The sheet's Japanese faces, Qt's own dialogs in Japanese, and CUPS' client library, which Qt's
# print support opens when the print dialog lists the printers, and the program when it first
# asks the spooler (qt/print_queue.cpp): both load it by name, so dpkg-shlibdeps does not name it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-mincho, fonts-ipafont-gothic, qt6-translations-l10n, libcups2")
# Lines of the long description are at most 80 columns wide, a Japanese character taking two.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "arithmetic drill sheets for first-grade pupils / 小学1年生の計算プリント
はこるねは、小学1年生向けの計算ドリル（たしざん・ひきざん）の
プリントを作ります。条件に合う重ならない問題をランダムに作り、
プレビューで確かめてからA4縦1枚に印刷します。クラス全員分の
違うシートと答えを、まとめてPDFファイルやプリンターに出せます。
Hakorune makes arithmetic drill sheets (addition and subtraction) for
first-grade pupils: random, mutually distinct problems that obey the chosen
ranges and kinds, shown in a preview and printed on one A4 portrait page.
A class set, every pupil a different sheet, with or without answer keys,
goes to one PDF file or to a printer as one job, also from the command line.")
include(CPack)
