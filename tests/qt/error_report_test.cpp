// How the program shows its boxes and errors: the real message box, and the application's
// safety net for what an event handler throws.
#define QTEST_QPA_MOUSE_HANDLING

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define HAKORUNE_HAS_LSAN 1
#endif
#endif
#ifndef HAKORUNE_HAS_LSAN
#define HAKORUNE_HAS_LSAN 0
#endif

#include "qt/error_handler.h"
#include "qt/message_box.h"
#include "qt/qt_strings.h"
#include "support.h"

namespace hakorune {
namespace {

// Allocations made while one exists are left out of the leak report.
struct LeakCheckPaused {
#if HAKORUNE_HAS_LSAN
    LeakCheckPaused() { __lsan_disable(); }
    ~LeakCheckPaused() { __lsan_enable(); }
#endif
};

using test::CapturedMessages;

// What the person sees of a box before clicking its OK.
struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    QWidget* parent;
    int buttons;
    bool modal;
    bool quitsOnClose;  // whether closing it may end the program
};

// Shows `message` on the real box and closes it with a click on OK once it is up.
std::vector<SeenBox> ShowAndClose(const Message& message) {
    std::vector<SeenBox> seen;
    QTimer person;
    person.setInterval(20);
    QObject::connect(&person, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        seen.push_back({box->windowTitle(), box->text(), box->icon(), box->parentWidget(),
                        static_cast<int>(box->buttons().size()), box->isModal(),
                        box->testAttribute(Qt::WA_QuitOnClose)});
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTimer watchdog;  // a box that never shows or never closes fails instead of hanging
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    person.start();
    watchdog.start(5000);
    QtMessageBoxSink sink;
    sink.Show(message);
    return seen;
}

TEST(RealMessageBox, ShowsTheTextWithItsLineBreaksTheIconAndTheCaptionOverTheActiveWindow) {
    QWidget owner;
    owner.setWindowTitle(QStringLiteral("owner"));
    owner.show();

    struct Case {
        Message message;
        QString text;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {{"作った人の名前", "一行目\r\r三行目", MessageIcon::kNone},
         QStringLiteral("一行目\n\n三行目"),
         QMessageBox::NoIcon},
        {{"hakorune", "'x' は有効な整数ではありません。", MessageIcon::kError},
         QStringLiteral("'x' は有効な整数ではありません。"),
         QMessageBox::Critical},
        {{"設定エラー", "上\r\n下", MessageIcon::kNone},
         QStringLiteral("上\n下"),
         QMessageBox::NoIcon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.text);
        // The window system gives the owner back its activation when a box goes; the
        // offscreen screen leaves that to the test.
        owner.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
        const std::vector<SeenBox> seen = ShowAndClose(c.message);
        ASSERT_EQ(seen.size(), 1u) << "one click on OK closes it";
        EXPECT_EQ(seen[0].caption, ToQString(c.message.caption));
        EXPECT_EQ(seen[0].text, c.text);
        EXPECT_EQ(seen[0].icon, c.icon);
        EXPECT_EQ(seen[0].parent, &owner);
        EXPECT_EQ(seen[0].buttons, 1) << "OK alone";
        EXPECT_TRUE(seen[0].modal);
        EXPECT_FALSE(seen[0].quitsOnClose) << "the box may end the program";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// Just after a dialog has closed no window is active yet: the box stands over the one window
// shown, or over none when there is none or there are several. Never may it end the program
// as its last window (print_message_test shows that on a real display).
TEST(RealMessageBox, WithoutAnActiveWindowStandsOverTheOneWindowShown) {
    if (QWidget* active = QApplication::activeWindow()) active->hide();
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
    QWidget first;
    QWidget second;
    const struct {
        const char* name;
        std::vector<QWidget*> shown;
        QWidget* parent;
    } cases[] = {
        {"none shown", {}, nullptr},
        {"one shown", {&first}, &first},
        {"two shown", {&first, &second}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (QWidget* window : c.shown) window->show();
        // Shown but not active, as a window is before the window system activates it again.
        if (QApplication::activeWindow() != nullptr) QApplication::setActiveWindow(nullptr);
        ASSERT_EQ(QApplication::activeWindow(), nullptr);
        const std::vector<SeenBox> seen = ShowAndClose({"c", "t", MessageIcon::kNone});
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].parent, c.parent);
        EXPECT_FALSE(seen[0].quitsOnClose) << "the box may end the program";
        first.hide();
        second.hide();
    }
}

// An object whose handler of one kind of event throws what it is given.
class Thrower final : public QObject {
public:
    std::function<void()> onEvent;
    int delivered = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User) return QObject::event(event);
        ++delivered;
        onEvent();
        return true;
    }
};

// A button whose press handler throws, as a control's handler may.
class ThrowingButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void mousePressEvent(QMouseEvent*) override { throw std::runtime_error("押せません"); }
};

TEST(ApplicationSafetyNet, WhatAnEventHandlerThrowsIsReportedAndTheProgramGoesOn) {
    ASSERT_NE(dynamic_cast<Application*>(qApp), nullptr) << "the tests run on the program's own";
    CapturedMessages messages;
    Thrower thrower;
    struct Case {
        std::function<void()> raise;
        std::string text;
    };
    const Case cases[] = {
        {[] { throw std::runtime_error("イベントで失敗しました"); }, "イベントで失敗しました"},
        {[] { throw std::out_of_range("範囲外"); }, "範囲外"},
        {[] { throw 42; }, "不明なエラーが発生しました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        messages.clear();
        thrower.onEvent = c.raise;
        // Posted, as events from the window system are: delivered by the event loop.
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        bool later = false;
        QTimer::singleShot(0, [&later] { later = true; });
        QTest::qWait(20);
        EXPECT_EQ(messages.shown(),
                  (std::vector<Message>{{ApplicationTitle(), c.text, MessageIcon::kError}}));
        EXPECT_TRUE(later) << "the event loop carries on";
    }
    EXPECT_EQ(thrower.delivered, 3);

    // A widget's handler, reached through the window system.
    QWidget window;
    window.resize(200, 100);
    auto* button = new ThrowingButton(QStringLiteral("x"), &window);
    button->setGeometry(10, 10, 80, 30);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    messages.clear();
    {
        // Unwinding through Qt's own frames, which were built without exception cleanups,
        // leaves their copies of the mouse events behind: the price of the last resort, which
        // our handlers never reach (the form builder guards each one). Those copies are not
        // our leaks; allocations outside this block still are.
        LeakCheckPaused paused;
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    const Message box{ApplicationTitle(), "押せません", MessageIcon::kError};
    EXPECT_EQ(messages.shown(), (std::vector<Message>{box, box}));
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace hakorune
