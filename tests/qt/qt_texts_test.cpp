// Qt's own texts in Japanese: the print dialog and an edit field's context menu read in
// Japanese, though nothing installs Qt's texts before they are first needed.
#define QTEST_QPA_MOUSE_HANDLING

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "qt/desktop.h"
#include "qt/qt_print_service.h"

namespace hakorune {
namespace {

// Each case wants a process in which Qt's texts are not installed yet (CTest runs every case
// in a process of its own); in a run of several cases an earlier one may have installed them.
#define SKIP_WHEN_INSTALLED(context, text)                                  \
    if (QCoreApplication::translate(context, text) != QStringLiteral(text)) \
    GTEST_SKIP() << "an earlier case in this process installed Qt's texts"

TEST(QtTexts, ThePrintDialogReadsInJapanese) {
    SKIP_WHEN_INSTALLED("QPrintDialog", "Print");
    QtPrintService printer;
    QString title;
    QStringList buttons;
    QStringList choices;  // radio buttons and group titles
    // The person at the dialog reads it and cancels it.
    QTimer person;
    person.setInterval(20);
    QObject::connect(&person, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        title = dialog->windowTitle();
        // オプション >> opens the rest: the pages, the copies, both sides.
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text().startsWith(QStringLiteral("オプション"))) button->click();
        }
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            buttons << button->text();
        for (const QRadioButton* radio : dialog->findChildren<QRadioButton*>())
            choices << radio->text();
        for (const QGroupBox* group : dialog->findChildren<QGroupBox*>()) choices << group->title();
        dialog->reject();
    });
    QTimer watchdog;  // a dialog that never shows fails instead of hanging
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    person.start();
    watchdog.start(10000);
    EXPECT_FALSE(printer.RunPrintDialog(nullptr));
    EXPECT_EQ(title, QStringLiteral("印刷"));
    EXPECT_TRUE(buttons.contains(QStringLiteral("キャンセル"))) << buttons.join(u'|').toStdString();
    // Every choice in Japanese, those Qt's own texts leave in English too ("Pages").
    EXPECT_TRUE(choices.contains(QStringLiteral("ページ指定"))) << choices.join(u'|').toStdString();
    const QRegularExpression english(QStringLiteral("[A-Za-z]{2,}"));
    for (const QString& choice : choices) {
        EXPECT_FALSE(english.match(choice).hasMatch()) << choice.toStdString();
    }
}

// The button that prints reads the same each time the dialog opens over a window: Qt's texts
// installed as the dialog is first made must not leave it a plain 「OK」 the first time.
TEST(QtTexts, ThePrintButtonReadsTheSameEveryTime) {
    SKIP_WHEN_INSTALLED("QPrintDialog", "Print");
    QtPrintService printer;
    QWidget window;
    window.setWindowTitle(QStringLiteral("window"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QStringList printButtons;  // the accepting button's text, once a showing
    QTimer person;
    person.setInterval(20);
    QObject::connect(&person, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        for (const QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>()) {
            for (const QAbstractButton* button : box->buttons()) {
                if (box->buttonRole(const_cast<QAbstractButton*>(button)) ==
                    QDialogButtonBox::AcceptRole) {
                    printButtons << button->text();
                }
            }
        }
        dialog->reject();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    person.start();
    watchdog.start(20000);
    EXPECT_FALSE(printer.RunPrintDialog(&window));
    EXPECT_FALSE(printer.RunPrintDialog(&window));
    ASSERT_EQ(printButtons.size(), 2) << printButtons.join(u'|').toStdString();
    EXPECT_EQ(printButtons[0], QCoreApplication::translate("QPrintDialog", "&Print"));
    EXPECT_EQ(printButtons[1], printButtons[0]);
    EXPECT_NE(printButtons[0], QStringLiteral("&Print"));
}

TEST(QtTexts, TheFileDialogReadsInJapanese) {
    SKIP_WHEN_INSTALLED("QFileDialog", "File &name:");
    QStringList labels;
    QTimer person;
    person.setInterval(20);
    QObject::connect(&person, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) labels << label->text();
        dialog->reject();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    person.start();
    watchdog.start(10000);
    EXPECT_TRUE(
        SystemDesktop()
            .SaveFileName(nullptr, QStringLiteral("PDF"), QString(), QStringLiteral("PDF (*.pdf)"))
            .isEmpty());
    EXPECT_TRUE(labels.contains(QCoreApplication::translate("QFileDialog", "File &name:")));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "File &name:"),
              QStringLiteral("File &name:"));
}

TEST(QtTexts, AnEditFieldsContextMenuReadsInJapanese) {
    SKIP_WHEN_INSTALLED("QLineEdit", "&Undo");
    QLineEdit edit;
    edit.setWindowTitle(QStringLiteral("edit"));
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    const QPoint at = edit.rect().center();
    QContextMenuEvent ask(QContextMenuEvent::Mouse, at, edit.mapToGlobal(at));
    QApplication::sendEvent(&edit, &ask);

    QMenu* menu = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* m = qobject_cast<QMenu*>(window); m != nullptr && m->isVisible()) menu = m;
    }
    ASSERT_NE(menu, nullptr) << "no context menu";
    QStringList texts;
    for (const QAction* action : menu->actions()) texts << action->text();
    menu->close();
    const auto undo = std::find_if(texts.begin(), texts.end(), [](const QString& text) {
        return text.startsWith(QStringLiteral("元に戻す(&U)"));
    });
    EXPECT_NE(undo, texts.end()) << texts.join(u'|').toStdString();
}

}  // namespace
}  // namespace hakorune
