// On a real display (Xvfb), the program's own windows, print dialog and message box: A4印刷
// into a queue that refuses jobs or stands paused says so in the message box, and OK or
// Return on it leaves the teacher at the preview, the settings window as it was and the
// program running. Qt ends a program when its last window that may end it closes: no message
// box over the preview may count as that window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/message.h"
#include "base/random.h"
#include "forms/program.h"
#include "model/units.h"
#include "qt/message_box.h"
#include "qt/qt_print_service.h"
#include "qt/qt_strings.h"
#include "test_queue.h"

namespace hakorune {
namespace {

struct Case {
    const char* name;
    bool paused;      // otherwise the queue refuses jobs
    bool pressReturn;  // otherwise the box's OK button is clicked
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class PrintMessage : public testing::TestWithParam<Case> {};

std::array<std::string, 7> FieldTexts(const TMForm& form) {
    const std::array edits{form.Edit1, form.Edit2, form.Edit3, form.Edit4,
                           form.Edit5, form.Edit6, form.Edit7};
    std::array<std::string, 7> texts;
    for (std::size_t i = 0; i < edits.size(); ++i) texts[i] = FromQString(edits[i]->text());
    return texts;
}

TEST_P(PrintMessage, OverThePreviewLeavesTheTeacherAtThePreview) {
    const Case& c = GetParam();
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "runs on an X display (ctest runs it under xvfb-run)";
    }
    test::OwnQueue queue(c.paused ? "PausedBox" : "RejectBox");
    HAKORUNE_NEED_QUEUE(queue.Problem());
    ASSERT_TRUE(c.paused ? queue.Pause("Out of paper") : queue.Refuse("Out of paper"));

    QtMessageBoxSink boxes;
    MessageSink* const before = InstallMessageSink(&boxes);
    Worksheet sheet;
    QtPrintService printer;
    printer.Printer().setPrinterName(queue.name);
    ProgramWindows windows = MakeProgramWindows(
        sheet, printer, [] { return std::unique_ptr<RandomSource>(new Mt64Random(3)); });
    TMForm& settings = *windows.MForm;
    TPVForm& preview = *windows.PVForm;

    bool lastWindowClosed = false;
    const auto closed = QObject::connect(qApp, &QGuiApplication::lastWindowClosed,
                                         [&] { lastWindowClosed = true; });
    // The person at the screen: OK in the print dialog, then OK or Return in the box.
    int printDialogs = 0;
    std::vector<std::string> boxTexts;
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QPrintDialog*>(modal); dialog && dialog->isVisible()) {
            ++printDialogs;
            dialog->accept();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
            boxTexts.push_back(FromQString(box->text()));
            if (c.pressReturn) {
                QTest::keyClick(box, Qt::Key_Return);
            } else {
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        }
    });

    std::array<std::string, 7> fields;
    // Timers of this case only, which end with it: none may end a later case's event loop.
    QTimer end;
    end.setSingleShot(true);
    QObject::connect(&end, &QTimer::timeout, [] { QCoreApplication::exit(42); });
    QTimer::singleShot(0, &end, [&] {
        settings.show();
        settings.U1->actions().at(0)->trigger();  // 10までのたしざん, 20問
        fields = FieldTexts(settings);
        QTest::mouseClick(settings.Button1, Qt::LeftButton);  // プレビュー
        if (!preview.isVisible()) {
            ADD_FAILURE() << "プレビュー showed no preview";
            QCoreApplication::exit(1);
            return;
        }
        person.start(20);
        QTest::mouseClick(preview.BitBtn1, Qt::LeftButton);  // A4印刷, back when the box is shut
        person.stop();
        // Anything the box's closing set going has its time; then the program is ended here.
        end.start(500);
    });
    const int ended = QApplication::exec();
    QObject::disconnect(closed);
    InstallMessageSink(before);

    EXPECT_EQ(ended, 42) << "the program ended by itself when the box was shut";
    EXPECT_FALSE(lastWindowClosed) << "the box counted as the program's last window";
    EXPECT_EQ(printDialogs, 1);
    ASSERT_EQ(boxTexts.size(), 1u);
    EXPECT_NE(boxTexts[0].find(FromQString(queue.name)), std::string::npos) << boxTexts[0];
    EXPECT_TRUE(preview.isVisible()) << "the teacher is back at the preview";
    EXPECT_FALSE(settings.isVisible());
    EXPECT_EQ(FieldTexts(settings), fields) << "the settings window as it was";
    // もどる brings the settings window back, and closing it still ends the program.
    QTest::mouseClick(preview.BitBtn2, Qt::LeftButton);
    EXPECT_TRUE(settings.isVisible());
    EXPECT_FALSE(preview.isVisible());
    QTimer::singleShot(0, &settings, [&] { settings.close(); });
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(43); });
    stuck.start(5000);
    EXPECT_EQ(QApplication::exec(), 0) << "closing the settings window ends the program";
}

INSTANTIATE_TEST_SUITE_P(
    Spooler, PrintMessage,
    testing::Values(Case{"RefusedThenOk", false, false}, Case{"RefusedThenReturn", false, true},
                    Case{"PausedThenOk", true, false}, Case{"PausedThenReturn", true, true}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace hakorune
