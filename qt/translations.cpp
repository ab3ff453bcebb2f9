#include "qt/translations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace hakorune {

namespace {

// The print dialog's words that Qt's Japanese texts leave in English (qtbase_ja has no
// translation for them), in the words Japanese print dialogs use.
class PrintDialogGaps final : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        static constexpr struct {
            const char* context;
            const char* source;
            const char* japanese;
        } kGaps[] = {
            {"QPrintSettingsOutput", "Pages", "ページ指定"},
            {"QPrintSettingsOutput", "Double Sided Printing", "両面印刷"},
            {"QPrintSettingsOutput", "Off", "しない"},
            {"QPrintSettingsOutput", "Long side binding", "長辺とじ"},
            {"QPrintSettingsOutput", "Short side binding", "短辺とじ"},
        };
        for (const auto& gap : kGaps) {
            if (qstrcmp(context, gap.context) == 0 && qstrcmp(source, gap.source) == 0) {
                return QString::fromUtf8(gap.japanese);
            }
        }
        return {};
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

bool InstallQtTranslations() {
    // Owned by the application, so that it goes with it.
    static QPointer<QTranslator> installed;
    if (installed) return true;
    auto* texts = new QTranslator(QCoreApplication::instance());
    if (!texts->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete texts;
        return false;
    }
    QCoreApplication::installTranslator(texts);
    QCoreApplication::installTranslator(new PrintDialogGaps(QCoreApplication::instance()));
    // Installing posts a language change to the open windows. Delivered later, it would reach
    // a dialog made in the meantime as their child and set its buttons back to Qt's plain
    // texts: the first print dialog's 「印刷(P)」 would read 「OK」. It is delivered now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    installed = texts;
    return true;
}

}  // namespace hakorune
