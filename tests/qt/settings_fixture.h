// A settings window on the offscreen screen, with a printer that records what it is asked,
// a seeded random source, a stand-in for the preview window and the message boxes captured.
// Clicks go through the window, as real ones do, so focus changes happen as on a desktop.
#pragma once

#define QTEST_QPA_MOUSE_HANDLING

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/settings_form.h"
#include "qt/qt_strings.h"
#include "support.h"

namespace hakorune::test {

// Records the calls of start-up; `failOn` names the call that throws, as a missing printer does.
class FakePrinter final : public PrintService {
public:
    explicit FakePrinter(std::vector<std::string>& calls) : calls_(calls) {}

    std::string failOn;
    int32_t width = 4760;
    int32_t height = 6814;

    void SetPortrait() override { Call("SetPortrait"); }
    int32_t PageWidth() override {
        Call("PageWidth");
        return width;
    }
    int32_t PageHeight() override {
        Call("PageHeight");
        return height;
    }
    bool RunPrintDialog(QWidget*) override { throw std::logic_error("no printing here"); }
    PrintOutcome PrintPage(const std::string&, const std::function<void(Canvas&)>&) override {
        throw std::logic_error("no printing here");
    }
    PrintOutcome PrintPageSet(const std::string&, const PageSource&, const PrintProgress&) override {
        throw std::logic_error("no printing here");
    }

private:
    void Call(const std::string& name) {
        calls_.push_back(name);
        if (name == failOn) throw std::runtime_error("プリンタが見つかりません。");
    }
    std::vector<std::string>& calls_;
};

inline constexpr uint64_t kSeed = 20240611;

// The name a test uses for the widget that has the focus: the control's name, or for a radio
// item its group's name and the item's index ("RadioGroup2.1").
inline std::string FocusName() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return "(none)";
    if (auto* group = qobject_cast<RadioGroup*>(focus->parentWidget())) {
        for (int i = 0; i < group->Count(); ++i) {
            if (group->Item(i) == focus)
                return FromQString(group->objectName()) + "." + std::to_string(i);
        }
    }
    return FromQString(focus->objectName());
}

// Runs the event loop until the program quits it, as main() does; gives up with 99 after five
// seconds so that a program that fails to end fails the test instead of hanging it.
inline int RunEventLoopUntilQuit() {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    return QCoreApplication::exec();
}

// A label's text as it reads: without the word joiners that keep its phrases whole on a line
// (forms/phrased_label.h).
inline QString TextAsRead(const QLabel& label) {
    QString text = label.text();
    return text.remove(QChar(0x2060));
}

class SettingsFixture : public testing::Test {
public:
    void SetUp() override {
        printer.failOn = failOn;
        MakeForm();
        ShowForm();
    }

    // The seeded random source, with its making recorded.
    TMForm::RandomFactory SeededRandom() {
        return [this] {
            calls.push_back("seed");
            return std::make_unique<Mt64Random>(kSeed);
        };
    }

    // The settings window, with a stand-in for the preview; the program's test makes both
    // windows as the program does.
    virtual void MakeForm() {
        form = std::make_unique<TMForm>(sheet, printer, SeededRandom());
        form->SetShowPreview([this] { preview.show(); });
        preview.setWindowTitle(QStringLiteral("preview"));
    }

    void TearDown() override { preview.hide(); }

    void ShowForm() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // The user's actions.
    void Choose(RadioGroup* group, int item) {
        QRadioButton* button = group->Item(item);
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect indicator =
            button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
        QTest::mouseClick(button, Qt::LeftButton, {}, indicator.center());
    }
    void Click(QWidget* widget) {
        QPoint where = widget->rect().center();
        if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(box);
            where =
                box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
        }
        QTest::mouseClick(widget, Qt::LeftButton, {}, where);
    }
    // Clicks into the field, selects its text and types over it.
    void Type(QLineEdit* edit, const QString& text) {
        Click(edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        for (QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(edit, c.toLatin1());
            } else {  // what an input method delivers
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), {});
            }
        }
    }
    void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // Lets queued work (the focus going back to a refused field) happen.
    void Settle() { QTest::qWait(20); }

    std::string failOn;  // set before SetUp to make the printer fail
    std::vector<std::string> calls;
    Worksheet sheet;
    FakePrinter printer{calls};
    CapturedMessages messages;
    QWidget preview;
    std::unique_ptr<TMForm> form;
};

}  // namespace hakorune::test
