// The settings window and the preview window together, wired as the program wires them:
// the sheet that Preview makes, "もどる", and the end of the program.
#include <QIcon>
#include <QImage>
#include <QTimer>
#include <set>
#include <utility>

#include "base/convert.h"
#include "forms/program.h"
#include "model/generator.h"
#include "recording_canvas.h"
#include "settings_fixture.h"
#include "sheet/make_print.h"
#include "texts/window_boxes.h"

namespace hakorune::test {
namespace {

class ProgramTest : public SettingsFixture {
public:
    // Both windows, made and linked by the program's own start-up.
    void MakeForm() override {
        ProgramWindows windows = MakeProgramWindows(sheet, printer, SeededRandom());
        form = std::move(windows.MForm);
        pv = std::move(windows.PVForm);
    }
    void TearDown() override {
        pv.reset();
        SettingsFixture::TearDown();
    }

    // The texts of the sheet as the preview draws it.
    std::vector<std::string> SheetTexts() const {
        RecordingCanvas canvas;
        MakePrint(sheet, canvas, 277, 380, 3);
        std::vector<std::string> texts;
        for (const auto& t : canvas.texts) texts.push_back(t.text);
        return texts;
    }

    std::unique_ptr<TPVForm> pv;
};

// The operator signs of a problem's text, in order.
std::string Signs(const std::string& text) {
    std::string signs;
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (std::string_view sign : {"＋", "－"}) {
            if (text.compare(at, sign.size(), sign) == 0) signs += sign;
        }
    }
    return signs;
}

TEST_F(ProgramTest, StartsWithTheSettingsWindowAloneAndThePreviewMadeHidden) {
    EXPECT_EQ(PVForm, pv.get()) << "the program's one preview window";
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(pv->isVisible());
    // The printer is asked just after the settings window has shown itself.
    const std::vector<std::string> startUp{"seed", "SetPortrait", "PageHeight", "PageWidth"};
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls.size() >= startUp.size(); }, 5000));
    EXPECT_EQ(calls, startUp);
    pv.reset();
    EXPECT_EQ(PVForm, nullptr) << "gone with the window";
}

// The installed icon on every window of the program, the dialogs included: the settings
// window's green behind a white sheet, at any size asked.
TEST_F(ProgramTest, EveryWindowCarriesTheProgramsIcon) {
    Mt64Random random(kSeed);
    TClassSetForm dialog(Settings{}, "1", printer, random, SystemDesktop(), form.get());
    const std::pair<const char*, QWidget*> windows[] = {
        {"settings", form.get()}, {"preview", pv.get()}, {"まとめて作る", &dialog}};
    for (const auto& [name, window] : windows) {
        SCOPED_TRACE(name);
        const QIcon icon = window->windowIcon();
        ASSERT_FALSE(icon.isNull());
        for (const int side : {16, 32, 48, 128}) {
            const QImage image = icon.pixmap(side, side).toImage();
            ASSERT_EQ(image.size(), QSize(side, side));
            // The green edge left of the sheet, and the white sheet in the middle.
            EXPECT_EQ(image.pixelColor(side / 16, side / 2).rgb(), QColor(0, 128, 0).rgb());
            EXPECT_EQ(image.pixelColor(side * 40 / 64, side * 48 / 64).rgb(), QColor(Qt::white).rgb());
            EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "the rounded corner is clear";
        }
    }
}

TEST_F(ProgramTest, TwentyProblemsAloneShowOneAdditionOfNoughtsUnderTheAdditionHeading) {
    Choose(form->RadioGroup3, 1);
    Click(form->Button1);
    EXPECT_EQ(messages.shown(), std::vector<Message>{SettingsErrorMessage()});
    EXPECT_TRUE(pv->isVisible());
    EXPECT_FALSE(form->isVisible());
    const std::vector<std::string> expected{"たしざん", "問題No.0", "なまえ（　　　　　　　　）",
                                            "けいさんしましょう", "① 0＋0"};
    EXPECT_EQ(SheetTexts(), expected);
}

TEST_F(ProgramTest, TheHeadingOfThreeNumberProblemsFollowsTheOperationChosenBefore) {
    struct Case {
        int operation;
        int kind;
        const char* heading;
        const char* signs;  // the two signs of every problem
    };
    for (const Case& c : {Case{1, 1, "ひきざん", "－－"}, Case{0, 1, "たしざん", "－－"},
                          Case{1, 0, "ひきざん", "＋＋"}, Case{0, 2, "たしざん", "－＋"}}) {
        SCOPED_TRACE(c.heading + std::string(" ") + c.signs);
        pv->hide();
        ShowForm();
        Choose(form->RadioGroup1, c.operation);
        Choose(form->RadioGroup4, c.kind);
        Choose(form->RadioGroup3, 0);
        Click(form->Button1);
        ASSERT_TRUE(pv->isVisible());
        const std::vector<std::string> texts = SheetTexts();
        ASSERT_EQ(texts.size(), 14u);
        EXPECT_EQ(texts[0], c.heading);
        for (std::size_t i = 4; i < texts.size(); ++i) EXPECT_EQ(Signs(texts[i]), c.signs);
    }
}

TEST_F(ProgramTest, BackRestoresTheSettingsWindowWithTheFocusOnPreview) {
    Choose(form->RadioGroup1, 0);
    Type(form->Edit1, "1");
    Type(form->Edit2, "9");
    Type(form->Edit3, "1");
    Type(form->Edit4, "9");
    Type(form->Edit5, "2");
    Type(form->Edit6, "10");
    Choose(form->RadioGroup2, 0);
    Choose(form->RadioGroup3, 0);
    Type(form->Edit7, "3");
    form->move(30, 20);
    const QPoint place = form->pos();
    Click(form->Button1);
    ASSERT_TRUE(pv->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(pv.get()));
    const std::vector<TProblem> first(&sheet.Problems[1], &sheet.Problems[10] + 1);

    Click(pv->BitBtn2);  // "もどる"
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_FALSE(pv->isVisible());
    EXPECT_EQ(form->pos(), place);
    EXPECT_EQ(FocusName(), "Button1");
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(form->RadioGroup2->ItemIndex(), 0);
    EXPECT_EQ(form->RadioGroup3->ItemIndex(), 0);
    EXPECT_EQ(form->Edit6->text(), QStringLiteral("10"));
    EXPECT_EQ(form->Edit7->text(), QStringLiteral("3"));

    // Enter presses "プレビュー" again: a new set from the same settings.
    Key(Qt::Key_Return);
    EXPECT_TRUE(pv->isVisible());
    const std::vector<TProblem> second(&sheet.Problems[1], &sheet.Problems[10] + 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(sheet.ProblemCount, 10);
    EXPECT_TRUE(messages.shown().empty());
}

// 百ます chosen from シートの形, then プレビュー: the preview shows a grid sheet of the window's
// ranges, not problems; back in the window a □ place brings the problems' sheet again.
TEST_F(ProgramTest, TheGridChosenFromTheMenuIsTheSheetThePreviewShows) {
    Choose(form->RadioGroup1, 1);
    Type(form->Edit1, "12");
    Type(form->Edit2, "30");
    Type(form->Edit3, "-4");
    Type(form->Edit4, "11");
    Type(form->Edit5, "1");
    Type(form->Edit6, "34");
    Choose(form->RadioGroup2, 2);
    Choose(form->RadioGroup3, 1);
    Type(form->Edit7, "6");
    form->GR1->trigger();
    Click(form->Button1);
    ASSERT_TRUE(pv->isVisible());
    EXPECT_TRUE(messages.shown().empty());

    const std::vector<std::string> texts = SheetTexts();
    ASSERT_EQ(texts.size(), 5u + 2 * 10) << "heading, number, name, time, sign and the heads";
    EXPECT_EQ(
        std::vector<std::string>(texts.begin(), texts.begin() + 5),
        (std::vector<std::string>{"ひきざん　百ます計算", "問題No.6", "なまえ（　　　　　　　　）",
                                  "タイム　　分　　びょう", "－"}));
    // Column and row heads in turn: each set ten distinct numbers of its range.
    std::set<int32_t> columns, rows;
    for (std::size_t k = 5; k < texts.size(); k += 2) {
        columns.insert(StrToInt(texts[k]));
        rows.insert(StrToInt(texts[k + 1]));
    }
    EXPECT_EQ(columns.size(), 10u);
    EXPECT_EQ(rows.size(), 10u);
    EXPECT_TRUE(*columns.begin() >= -4 && *columns.rbegin() <= 11);
    EXPECT_TRUE(*rows.begin() >= 12 && *rows.rbegin() <= 30);

    Click(pv->BitBtn2);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->BK1->trigger();
    Click(form->Button1);
    ASSERT_TRUE(pv->isVisible());
    EXPECT_EQ(SheetTexts().size(), 4u + 20) << "a sheet of 20 problems again";
    EXPECT_EQ(SheetTexts()[0], "ひきざん");
}

TEST_F(ProgramTest, QuitAfterTheWayBackEndsTheProgramWithThePreview) {
    Choose(form->RadioGroup3, 0);
    Click(form->Button1);
    messages.clear();
    Click(pv->BitBtn2);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTimer::singleShot(0, form.get(), [this] { Click(form->Button2); });
    EXPECT_EQ(RunEventLoopUntilQuit(), 0);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(pv->isVisible());
}

}  // namespace
}  // namespace hakorune::test
