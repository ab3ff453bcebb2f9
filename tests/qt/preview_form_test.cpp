// The preview window on an offscreen screen: the painted page, the keyboard, the way back to
// the settings and printing with a stand-in for the dialog and the printer.
#include "forms/preview_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "forms/paint_box.h"
#include "model/blank.h"
#include "qt/error_handler.h"
#include "recording_canvas.h"
#include "sheet/make_print.h"
#include "support.h"

namespace hakorune {
namespace {

using test::CapturedMessages;
using test::RecordingCanvas;

// The person at the print dialog and the printer: answers the dialog as scripted and keeps
// what each job drew, as calls.
class StandInPrinter final : public PrintService {
public:
    struct Page {
        int32_t width;
        int32_t height;
    };
    // What the dialog answers each time; after the script, it is cancelled.
    std::vector<bool> answers;
    // The printable page the dialog leaves, one per accepted dialog (the last one repeats).
    std::vector<Page> chosen{{4800, 6800}};
    // Thrown by the next job instead of printing, then cleared.
    std::string failNextJob;

    int32_t dialogs = 0;
    std::vector<std::vector<std::string>> jobs;

    void SetPortrait() override {}
    int32_t PageWidth() override { return Current().width; }
    int32_t PageHeight() override { return Current().height; }
    bool RunPrintDialog(QWidget*) override {
        const bool accepted = dialogs < static_cast<int32_t>(answers.size()) && answers[dialogs];
        ++dialogs;
        if (accepted) ++accepted_;
        return accepted;
    }
    PrintOutcome PrintPage(const std::string&, const std::function<void(Canvas&)>& draw) override {
        if (!failNextJob.empty()) {
            const std::string error = std::exchange(failNextJob, {});
            throw std::runtime_error(error);
        }
        RecordingCanvas page;
        draw(page);
        jobs.push_back(page.calls);
        return {PrintOutcome::State::kSent, "stand-in", ""};
    }
    // The preview prints a set of pages only for a sheet of two pages (large print): kept
    // page by page, each drawn for the page chosen.
    std::vector<std::vector<std::vector<std::string>>> pageSets;
    PrintOutcome PrintPageSet(const std::string&, const PageSource& pages,
                              const PrintProgress&) override {
        std::vector<std::vector<std::string>> set;
        for (int32_t k = 0; k < pages.PageCount(); ++k) {
            RecordingCanvas page;
            pages.DrawPage(k, page, Current().width, Current().height);
            set.push_back(page.calls);
        }
        pageSets.push_back(set);
        return {PrintOutcome::State::kSent, "stand-in", ""};
    }

private:
    Page Current() const {
        const size_t i = accepted_ == 0 ? 0 : static_cast<size_t>(accepted_ - 1);
        return chosen[std::min(i, chosen.size() - 1)];
    }
    int32_t accepted_ = 0;
};

// A 20-problem addition sheet with distinct problems.
Worksheet TwentyProblems() {
    Worksheet sheet;
    sheet.Operation = kAddition;
    sheet.ProblemNumber = 7;
    sheet.ProblemCount = 20;
    for (int32_t k = 1; k <= 20; ++k) sheet.Problems[k] = TProblem{k, 21 - k, 21, 0};
    return sheet;
}

// clang-format off
// The twenty-problem sheet printed on a 2770 × 3800 page: ten device units to a design
// unit, fonts at their design sizes.
const std::vector<std::string> kOnTenTimes = {
    "font ＭＳ ゴシック",
    "size 12",
    "text 280,210 たしざん",
    "font ＭＳ 明朝",
    "size 10",
    "text 680,210 問題No.7",
    "size 20",
    "text 1200,350 なまえ（　　　　　　　　）",
    "size 18",
    "text 280,490 けいさんしましょう",
    "size 28",
    "text 230,810 ① 1＋20",
    "text 1480,810 ⑪ 11＋10",
    "text 230,1120 ② 2＋19",
    "text 1480,1120 ⑫ 12＋9",
    "text 230,1430 ③ 3＋18",
    "text 1480,1430 ⑬ 13＋8",
    "text 230,1740 ④ 4＋17",
    "text 1480,1740 ⑭ 14＋7",
    "text 230,2050 ⑤ 5＋16",
    "text 1480,2050 ⑮ 15＋6",
    "text 230,2360 ⑥ 6＋15",
    "text 1480,2360 ⑯ 16＋5",
    "text 230,2670 ⑦ 7＋14",
    "text 1480,2670 ⑰ 17＋4",
    "text 230,2980 ⑧ 8＋13",
    "text 1480,2980 ⑱ 18＋3",
    "text 230,3290 ⑨ 9＋12",
    "text 1480,3290 ⑲ 19＋2",
    "text 230,3600 ⑩ 10＋11",
    "text 1480,3600 ⑳ 20＋1",
};

// The same sheet on a 4800 × 6800 page: 4800 / 277 device units to a design unit, each
// position rounded on its own (row y = round(31 r × scale) + round(50 × scale)).
const std::vector<std::string> kOn4800x6800 = {
    "font ＭＳ ゴシック",
    "size 12",
    "text 485,364 たしざん",
    "font ＭＳ 明朝",
    "size 10",
    "text 1178,364 問題No.7",
    "size 20",
    "text 2079,606 なまえ（　　　　　　　　）",
    "size 18",
    "text 485,849 けいさんしましょう",
    "size 28",
    "text 399,1403 ① 1＋20",
    "text 2565,1403 ⑪ 11＋10",
    "text 399,1940 ② 2＋19",
    "text 2565,1940 ⑫ 12＋9",
    "text 399,2478 ③ 3＋18",
    "text 2565,2478 ⑬ 13＋8",
    "text 399,3015 ④ 4＋17",
    "text 2565,3015 ⑭ 14＋7",
    "text 399,3552 ⑤ 5＋16",
    "text 2565,3552 ⑮ 15＋6",
    "text 399,4089 ⑥ 6＋15",
    "text 2565,4089 ⑯ 16＋5",
    "text 399,4626 ⑦ 7＋14",
    "text 2565,4626 ⑰ 17＋4",
    "text 399,5163 ⑧ 8＋13",
    "text 2565,5163 ⑱ 18＋3",
    "text 399,5701 ⑨ 9＋12",
    "text 2565,5701 ⑲ 19＋2",
    "text 399,6238 ⑩ 10＋11",
    "text 2565,6238 ⑳ 20＋1",
};
// clang-format on

std::vector<std::string> Drawn(const Worksheet& sheet, int32_t w, int32_t h, int32_t divisor) {
    RecordingCanvas log;
    MakePrint(sheet, log, w, h, divisor);
    return log.calls;
}

// A preview window with a settings window to go back to, shown as Preview shows it.
class PreviewTest : public testing::Test {
public:
    PreviewTest() : form(sheet, printer) {
        settings.resize(577, 203);
        form.SetBackTarget(&settings);
    }

    void ShowPreview() {
        settings.hide();
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // A key as the person types it: to the focused control, or to the window without one.
    void Type(Qt::Key key) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target != nullptr ? target : &form, key);
    }

    bool ShowsSettings() const { return settings.isVisible() && !form.isVisible(); }

    Worksheet sheet = TwentyProblems();
    StandInPrinter printer;
    QWidget settings;
    TPVForm form;
};

TEST_F(PreviewTest, IsLaidOutAsDesigned) {
    ShowPreview();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("プリントプレビュー"));
    EXPECT_EQ(form.size(), QSize(277, 431));
    EXPECT_EQ(form.PaintBox1->geometry(), QRect(0, 0, 277, 380));
    EXPECT_EQ(form.Panel1->geometry(), QRect(0, 380, 277, 51));
    EXPECT_EQ(form.BitBtn1->geometry(), QRect(23, 4, 109, 40));
    EXPECT_EQ(form.BitBtn2->geometry(), QRect(149, 4, 109, 40));
    EXPECT_EQ(form.BitBtn1->text(), QStringLiteral("A4印刷"));
    EXPECT_EQ(form.BitBtn2->text(), QStringLiteral("もどる"));
    EXPECT_FALSE(form.BitBtn1->icon().isNull());
    EXPECT_FALSE(form.BitBtn2->icon().isNull());
    EXPECT_EQ(form.objectName(), QStringLiteral("PVForm"));
    EXPECT_EQ(form.font().family(), QStringLiteral("System"));
    EXPECT_EQ(form.font().pixelSize(), 16);
    for (QPushButton* button : {form.BitBtn1, form.BitBtn2}) {
        EXPECT_EQ(button->font().family(), QStringLiteral("ＭＳ 明朝"));
        EXPECT_EQ(button->font().pixelSize(), 20);
    }
    // The platform's OK and Cancel glyphs.
    auto looks = [&](const QIcon& icon, QStyle::StandardPixmap glyph) {
        return icon.pixmap(16).toImage() == form.style()->standardIcon(glyph).pixmap(16).toImage();
    };
    EXPECT_TRUE(looks(form.BitBtn1->icon(), QStyle::SP_DialogOkButton));
    EXPECT_TRUE(looks(form.BitBtn2->icon(), QStyle::SP_DialogCancelButton));
    EXPECT_FALSE(looks(form.BitBtn1->icon(), QStyle::SP_DialogCancelButton));

    // Enlarging the window enlarges the page; the panel stays at the bottom.
    form.resize(420, 600);
    EXPECT_EQ(form.PaintBox1->geometry(), QRect(0, 0, 420, 549));
    EXPECT_EQ(form.Panel1->geometry(), QRect(0, 549, 420, 51));
}

TEST_F(PreviewTest, CentresOnTheFirstShowingOnlyAndKeepsPlaceAndSize) {
    ShowPreview();
    // Centred as far as the window frame lets it be known before the first showing.
    const QPoint centre = form.screen()->availableGeometry().center();
    const int border = form.geometry().left() - form.frameGeometry().left();
    EXPECT_LE((form.geometry().center() - centre).manhattanLength(), 2 * border + 2);

    const QRect moved(40, 50, 330, 470);
    form.setGeometry(moved);
    form.BitBtn2->click();
    ShowPreview();
    EXPECT_EQ(form.geometry(), moved);
}

// The page as the screen shows it, with the window colour where the widget paints nothing.
QImage Painted(QWidget& box) { return box.grab().toImage().convertToFormat(QImage::Format_RGB32); }

bool IsWhite(QRgb p) { return (p & 0xffffff) == 0xffffff; }
bool IsBlack(QRgb p) { return (p & 0xffffff) == 0; }

TEST_F(PreviewTest, PaintsAFramedWhitePageWithTheSheetAtScaleOneInTheTopLeft) {
    ShowPreview();
    const QRgb window = form.palette().color(QPalette::Window).rgb();
    ASSERT_FALSE(IsWhite(window));
    QImage designed;

    for (const QSize size : {QSize(277, 431), QSize(420, 600)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        form.resize(size);
        const QImage page = Painted(*form.PaintBox1);
        const int w = page.width(), h = page.height();
        ASSERT_EQ(QSize(w, h), QSize(size.width(), size.height() - 51));

        // The frame: first and second-to-last column and row; the last ones keep the window
        // colour.
        int frameFaults = 0, outerFaults = 0;
        for (int x = 0; x <= w - 2; ++x) {
            frameFaults += !IsBlack(page.pixel(x, 0)) + !IsBlack(page.pixel(x, h - 2));
        }
        for (int y = 0; y <= h - 2; ++y) {
            frameFaults += !IsBlack(page.pixel(0, y)) + !IsBlack(page.pixel(w - 2, y));
        }
        for (int x = 0; x < w; ++x) outerFaults += page.pixel(x, h - 1) != window;
        for (int y = 0; y < h; ++y) outerFaults += page.pixel(w - 1, y) != window;
        EXPECT_EQ(frameFaults, 0);
        EXPECT_EQ(outerFaults, 0);

        // Inside the frame: white, with ink only in the 277 × 380 design area.
        int ink = 0, strayInk = 0;
        for (int y = 1; y <= h - 3; ++y) {
            for (int x = 1; x <= w - 3; ++x) {
                if (IsWhite(page.pixel(x, y))) continue;
                (x < 277 && y < 380 ? ink : strayInk) += 1;
            }
        }
        EXPECT_GT(ink, 500);
        EXPECT_EQ(strayInk, 0);

        // The sheet itself does not move or grow with the window.
        const QImage sheetArea = page.copy(1, 1, 274, 377);
        if (designed.isNull()) {
            designed = sheetArea;
        } else {
            EXPECT_TRUE(sheetArea == designed) << "the sheet changed with the window size";
        }
    }
}

// Keyboard cases: what happens before the key, the key, and whether it printed or went back.
struct KeyCase {
    const char* name;
    std::function<void(PreviewTest&)> before;
    Qt::Key key;
    bool prints;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class PreviewKeys : public PreviewTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(PreviewKeys, PressTheRightButton) {
    ShowPreview();
    GetParam().before(*this);
    Type(GetParam().key);
    EXPECT_EQ(printer.dialogs, GetParam().prints ? 1 : 0);
    EXPECT_EQ(ShowsSettings(), !GetParam().prints);
}

const auto kNothing = [](PreviewTest&) {};
const auto kTab = [](PreviewTest& t) { t.Type(Qt::Key_Tab); };
const auto kNoFocus = [](PreviewTest&) {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
};
// "もどる" clicked with the mouse, then the window shown again by the next Preview.
const auto kBackByMouseAndShownAgain = [](PreviewTest& t) {
    QTest::mouseClick(t.form.BitBtn2, Qt::LeftButton);
    ASSERT_TRUE(t.ShowsSettings());
    t.ShowPreview();
};
// Esc while "A4印刷" has the focus, then shown again: the focus stays on "A4印刷".
const auto kBackByEscAndShownAgain = [](PreviewTest& t) {
    t.Type(Qt::Key_Escape);
    ASSERT_TRUE(t.ShowsSettings());
    t.ShowPreview();
};

INSTANTIATE_TEST_SUITE_P(
    Preview, PreviewKeys,
    testing::Values(
        KeyCase{"EnterAtFirstShowingPrints", kNothing, Qt::Key_Return, true},
        KeyCase{"KeypadEnterPrints", kNothing, Qt::Key_Enter, true},
        KeyCase{"EscGoesBackWhilePrintHasFocus", kNothing, Qt::Key_Escape, false},
        KeyCase{"TabThenEnterGoesBack", kTab, Qt::Key_Return, false},
        KeyCase{"TabThenEscGoesBack", kTab, Qt::Key_Escape, false},
        KeyCase{"EnterWithoutFocusPrints", kNoFocus, Qt::Key_Return, true},
        KeyCase{"EnterAfterBackByMouseGoesBack", kBackByMouseAndShownAgain, Qt::Key_Return, false},
        KeyCase{"EnterAfterBackByEscPrints", kBackByEscAndShownAgain, Qt::Key_Return, true},
        KeyCase{"SpaceOnFocusedPrintPrints", kNothing, Qt::Key_Space, true}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(PreviewTest, TabOrderIsPrintThenBack) {
    ShowPreview();
    EXPECT_EQ(QApplication::focusWidget(), form.BitBtn1);
    Type(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.BitBtn2);
    Type(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.BitBtn1);
}

TEST_F(PreviewTest, BackAndTheCloseControlShowTheSettingsWithoutEndingTheProgram) {
    QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
    ShowPreview();
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    EXPECT_TRUE(ShowsSettings());

    ShowPreview();
    EXPECT_TRUE(form.close());  // the title bar's close control
    EXPECT_TRUE(ShowsSettings());

    EXPECT_EQ(lastWindowClosed.count(), 0);
    EXPECT_EQ(printer.dialogs, 0);
}

TEST_F(PreviewTest, CancelledDialogPrintsNothingAndStaysOpen) {
    CapturedMessages messages;
    sheet.PageWidth = 1234;
    sheet.PageHeight = 5678;
    ShowPreview();
    form.BitBtn1->click();
    EXPECT_EQ(printer.dialogs, 1);
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_EQ(sheet.PageWidth, 1234);
    EXPECT_EQ(sheet.PageHeight, 5678);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(PreviewTest, PrintsTheSameSheetForThePageEachDialogChose) {
    // Portrait, portrait again, then landscape chosen in the dialog.
    printer.answers = {true, true, true};
    printer.chosen = {{4800, 6800}, {4800, 6800}, {6800, 4800}};
    ShowPreview();
    for (int i = 0; i < 3; ++i) form.BitBtn1->click();
    ASSERT_EQ(printer.jobs.size(), 3u);

    // Laid out by the sheet's layout for the measured page, without frame or white fill.
    EXPECT_EQ(printer.jobs[0], kOn4800x6800);
    EXPECT_EQ(printer.jobs[0], Drawn(sheet, 4800, 6800, 1));
    EXPECT_EQ(printer.jobs[1], printer.jobs[0]);
    EXPECT_EQ(printer.jobs[2], Drawn(sheet, 6800, 4800, 1));
    EXPECT_NE(printer.jobs[2], printer.jobs[0]);
    for (const auto& call : printer.jobs[0]) {
        EXPECT_EQ(call.rfind("box", 0), std::string::npos) << call;
        EXPECT_NE(call, "brush 255,255,255");
    }
    EXPECT_EQ(sheet.PageWidth, 6800);
    EXPECT_EQ(sheet.PageHeight, 4800);
    EXPECT_TRUE(form.isVisible());
}

// A sheet with the second numbers hidden and the score box: the preview paints that form and
// prints it as the layout lays it out, a box for each problem and one for the score.
TEST_F(PreviewTest, ShowsAndPrintsTheSheetsForm) {
    printer.answers = {true};
    ShowPreview();
    const QImage plain = Painted(*form.PaintBox1);
    sheet.BlankPlace = kBlankAtSecond;
    sheet.ScoreBox = true;
    form.PaintBox1->update();
    const QImage formed = Painted(*form.PaintBox1);
    EXPECT_FALSE(formed == plain) << "the preview paints the chosen form";
    // The score box's outline, top right, in the design area at scale 1.
    const SheetScale one(277, 380);
    int outline = 0;
    for (int x = one.Scaled(kScoreBoxLeft) + 1; x < one.Scaled(kScoreBoxRight) - 1; ++x) {
        outline += IsBlack(formed.pixel(x, one.Scaled(kScoreBoxTop))) ? 1 : 0;
    }
    EXPECT_GE(outline, one.Scaled(kScoreBoxRight) - one.Scaled(kScoreBoxLeft) - 4);
    form.BitBtn1->click();
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0], Drawn(sheet, 4800, 6800, 1));
    EXPECT_EQ(std::count_if(printer.jobs[0].begin(), printer.jobs[0].end(),
                            [](const std::string& call) { return call.starts_with("box"); }),
              21);
}

// A large sheet of 20: the preview paints its first page, A4印刷 prints both as one job, ① to
// ⑩ at 42 points, then ⑪ to ⑳; a large sheet of 10 is one page as before.
TEST_F(PreviewTest, PrintsALargeSheetOfTwentyOnTwoPages) {
    printer.answers = {true, true};
    sheet.Large = true;
    ShowPreview();
    form.BitBtn1->click();
    ASSERT_EQ(printer.pageSets.size(), 1u);
    ASSERT_EQ(printer.pageSets[0].size(), 2u);
    EXPECT_TRUE(printer.jobs.empty());
    for (int32_t part = 0; part < 2; ++part) {
        RecordingCanvas expected;
        MakePrint(sheet, expected, 4800, 6800, 1, part);
        EXPECT_EQ(printer.pageSets[0][static_cast<std::size_t>(part)], expected.calls);
    }
    const auto has = [](const std::vector<std::string>& calls, const std::string& part) {
        return std::any_of(calls.begin(), calls.end(), [&](const std::string& call) {
            return call.find(part) != std::string::npos;
        });
    };
    const auto& pages = printer.pageSets[0];
    EXPECT_TRUE(has(pages[0], "size 42"));
    EXPECT_TRUE(has(pages[0], "⑩") && !has(pages[0], "⑪"));
    EXPECT_TRUE(has(pages[1], "⑪") && has(pages[1], "⑳") && !has(pages[1], "⑩"));
    sheet.ProblemCount = 10;
    form.BitBtn1->click();
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_TRUE(has(printer.jobs[0], "size 42"));
    EXPECT_EQ(printer.jobs[0], Drawn(sheet, 4800, 6800, 1));
}

// What the preview's paint box shows of `sheet`'s page `page`: the frame, the page at a third
// of its size, and for a sheet of two pages the page's mark.
std::vector<std::string> PreviewOf(const Worksheet& sheet, int32_t page, QSize box) {
    RecordingCanvas log;
    log.SetBrushColor(kWhite);
    log.Rectangle(0, 0, box.width() - 1, box.height() - 1);
    MakePrint(sheet, log, 277, 380, 3, page);
    DrawPreviewPageMark(log, page, SheetPageCount(sheet), 277, 380, 3);
    return log.calls;
}

// A large sheet of 20 is two pages: PageDown and the wheel turned down show ⑪ to ⑳, PageUp and
// the wheel turned up ① to ⑩ again, no further either way; its mark 「1／2」 or 「2／2」 stands
// at the bottom right on screen and is never printed; A4印刷 prints both pages from either. A
// new preview starts at the first page; a sheet of one page has neither turn nor mark.
TEST_F(PreviewTest, PageKeysAndTheWheelTurnALargeSheetsPages) {
    printer.answers = {true};
    sheet.Large = true;
    ShowPreview();
    const QSize box = form.PaintBox1->size();
    const auto shows = [&](int32_t page) {
        RecordingCanvas shown;
        form.DrawPreview(shown);
        return shown.calls == PreviewOf(sheet, page, box);
    };
    // The wheel turned over the sheet.
    const auto wheel = [&](int dy) {
        const QPointF at(100, 100);
        QWheelEvent event(at, form.PaintBox1->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form.PaintBox1, &event);
    };
    ASSERT_EQ(form.ShownPage(), 0);
    EXPECT_TRUE(shows(0));
    const QImage first = Painted(*form.PaintBox1);
    Type(Qt::Key_PageDown);
    EXPECT_EQ(form.ShownPage(), 1);
    EXPECT_TRUE(shows(1));
    EXPECT_FALSE(Painted(*form.PaintBox1) == first) << "the window paints the page it shows";
    Type(Qt::Key_PageDown);
    EXPECT_EQ(form.ShownPage(), 1) << "no page after the last";
    Type(Qt::Key_PageUp);
    EXPECT_EQ(form.ShownPage(), 0);
    Type(Qt::Key_PageUp);
    EXPECT_EQ(form.ShownPage(), 0) << "no page before the first";
    EXPECT_TRUE(Painted(*form.PaintBox1) == first);
    wheel(-120);
    EXPECT_EQ(form.ShownPage(), 1);
    wheel(60);
    EXPECT_EQ(form.ShownPage(), 1) << "half a step turns nothing";
    wheel(60);
    EXPECT_EQ(form.ShownPage(), 0);
    EXPECT_EQ(printer.dialogs, 0) << "the page keys press no button";
    EXPECT_TRUE(form.isVisible());

    // The mark, small at the bottom right, only on screen.
    RecordingCanvas shown;
    form.DrawPreview(shown);
    ASSERT_FALSE(shown.texts.empty());
    const auto& mark = shown.texts.back();
    EXPECT_EQ(mark.text, "1／2");
    EXPECT_GT(mark.x, 277 / 2);
    EXPECT_GT(mark.y, 380 - 30);
    Type(Qt::Key_PageDown);
    form.BitBtn1->click();
    ASSERT_EQ(printer.pageSets.size(), 1u);
    ASSERT_EQ(printer.pageSets[0].size(), 2u);
    for (int32_t part = 0; part < 2; ++part) {
        RecordingCanvas expected;
        MakePrint(sheet, expected, 4800, 6800, 1, part);
        EXPECT_EQ(printer.pageSets[0][static_cast<std::size_t>(part)], expected.calls);
        for (const std::string& call : expected.calls) EXPECT_EQ(call.find("／"), std::string::npos);
    }

    // The next preview starts at the first page.
    form.ShowWindowSheet();
    EXPECT_EQ(form.ShownPage(), 0);
    // One page: nothing to turn, no mark.
    sheet.ProblemCount = 10;
    Type(Qt::Key_PageDown);
    wheel(-120);
    EXPECT_EQ(form.ShownPage(), 0);
    EXPECT_TRUE(shows(0));
    RecordingCanvas one;
    form.DrawPreview(one);
    EXPECT_EQ(one.texts.back().text.find("／"), std::string::npos);
}

TEST_F(PreviewTest, PrintsTheHeadingAndProblemsAtTheirPlacesOnThePage) {
    printer.answers = {true, true};
    printer.chosen = {{2770, 3800}, {4800, 6800}};
    ShowPreview();
    form.BitBtn1->click();
    form.BitBtn1->click();
    ASSERT_EQ(printer.jobs.size(), 2u);
    EXPECT_EQ(printer.jobs[0], kOnTenTimes);
    EXPECT_EQ(printer.jobs[1], kOn4800x6800);
}

TEST_F(PreviewTest, PrintErrorIsShownAndTheNextPrintWorks) {
    CapturedMessages messages;
    printer.answers = {true, true};
    printer.failNextJob = "プリンターが応答しません";
    ShowPreview();

    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0],
              (Message{ApplicationTitle(), "プリンターが応答しません", MessageIcon::kError}));
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_TRUE(form.isVisible());

    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(messages.shown().size(), 1u);
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0], Drawn(sheet, 4800, 6800, 1));
}

}  // namespace
}  // namespace hakorune
