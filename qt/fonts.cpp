#include "qt/fonts.h"

#include <QFont>
#include <QString>

namespace hakorune {

void InstallFontSubstitutions() {
    static const bool installed = [] {
        QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
        QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
        QFont::insertSubstitution(QStringLiteral("System"), QStringLiteral("IPAPGothic"));
        return true;
    }();
    (void)installed;
}

}  // namespace hakorune
