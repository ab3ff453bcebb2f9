// The faces the layouts ask for, mapped onto the Japanese fonts this system has:
// "ＭＳ 明朝" → IPAMincho, "ＭＳ ゴシック" → IPAGothic, "System" → IPAPGothic
// (Debian's fonts-ipafont-mincho and fonts-ipafont-gothic).
#pragma once

namespace hakorune {

// Installs the substitutions once; later calls do nothing. Needs a QGuiApplication.
void InstallFontSubstitutions();

}  // namespace hakorune
