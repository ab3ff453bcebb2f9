// Sheets with a blank to fill in (□＋2＝7, 5＋□＝7, mixed) and the score box: the layout call
// by call, the geometry of every form at paper and screen sizes, and the blank's places as
// they are drawn from a seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/random.h"
#include "model/blank.h"
#include "model/class_set.h"
#include "model/generator.h"
#include "model/settings_text.h"
#include "recording_canvas.h"
#include "sheet/class_set_pages.h"
#include "sheet/make_print.h"
#include "sheet/number_marks.h"
#include "support.h"

namespace hakorune {
namespace {

using test::RecordingCanvas;

// Problems k＋(k+1)＝2k+1, each number scaled by `scale` (1 for the small sheets).
Worksheet Sheet(int32_t count, int32_t place, int32_t scale = 1) {
    Worksheet w;
    w.ProblemCount = count;
    w.ProblemNumber = 3;
    w.BlankPlace = place;
    for (int32_t k = 1; k <= ProblemSlots::kCount; ++k) {
        w.Problems[k] = {k * scale, (k + 1) * scale, (2 * k + 1) * scale, 0};
        w.SlotBlanks[k] = (k - 1) % 3;  // answer, first, second, answer, ...
    }
    return w;
}

// Two sheets of seven-digit problems, whose lines are set smaller to fit.
Worksheet WideSheet(int32_t place) {
    Worksheet w = Sheet(20, place);
    for (int32_t k = 1; k <= 20; ++k) {
        const int32_t first = 9999999 - k, second = 9000000 + k;
        w.Problems[k] = {first, second, first + second, 0};
    }
    return w;
}

std::vector<std::string> Calls(const Worksheet& w, bool key, int32_t W, int32_t H, int32_t divisor,
                               int32_t dpi) {
    RecordingCanvas canvas(dpi);
    if (key) {
        MakeAnswerKey(w, canvas, W, H, divisor);
    } else {
        MakePrint(w, canvas, W, H, divisor);
    }
    return canvas.calls;
}

// The calls from the first problem line on (after "size 28").
std::vector<std::string> ProblemCalls(std::vector<std::string> calls) {
    const auto at = std::find(calls.begin(), calls.end(), "size 28");
    return {at + 1, calls.end()};
}

// Two problems, the first number hidden, on a 4800 × 6800 page at 600 dpi, where an em of
// 28 points is 233 units, "① " 350 and a digit 116: the box is one em wide (116 + 116 is
// less), starts where "① " ends (399 + 350) and stands on the baseline, 205 units (1802/2048
// of the em) below the line's top; the rest of the line follows the box.
TEST(BlankSheet, WorkedExampleFirstNumberHidden) {
    const Worksheet w = Sheet(2, kBlankAtFirst);
    EXPECT_EQ(ProblemCalls(Calls(w, false, 4800, 6800, 1, 600)), (std::vector<std::string>{
                                                                     "text 399,1403 ① ",
                                                                     "brush 255,255,255",
                                                                     "box 749,1403,982,1609",
                                                                     "text 982,1403 ＋2＝3",
                                                                     "text 399,1940 ② ",
                                                                     "box 749,1940,982,2146",
                                                                     "text 982,1940 ＋3＝5",
                                                                 }));
    // The key: the same line with the hidden number in red, centred in the box's place.
    EXPECT_EQ(ProblemCalls(Calls(w, true, 4800, 6800, 1, 600)), (std::vector<std::string>{
                                                                    "text 399,1403 ① ",
                                                                    "color 255,0,0",
                                                                    "text 807,1403 1",
                                                                    "color 0,0,0",
                                                                    "text 982,1403 ＋2＝3",
                                                                    "text 399,1940 ② ",
                                                                    "color 255,0,0",
                                                                    "text 807,1940 2",
                                                                    "color 0,0,0",
                                                                    "text 982,1940 ＋3＝5",
                                                                }));
}

// The second number and, on a mixed sheet, the answer: "① 10＋□＝30", "① 10＋20＝□". Two-digit
// hidden numbers make the box 233 + 116 wide (the number and half an em); "① 10＋" is 7 half
// ems, 816 units, "① 10＋20＝" 11, 1283; the key's "30" (233) is centred in 349.
TEST(BlankSheet, WorkedExampleSecondNumberAndAnswerHidden) {
    Worksheet second = Sheet(1, kBlankAtSecond, 10);
    EXPECT_EQ(ProblemCalls(Calls(second, false, 4800, 6800, 1, 600)), (std::vector<std::string>{
                                                                          "text 399,1403 ① 10＋",
                                                                          "brush 255,255,255",
                                                                          "box 1215,1403,1564,1609",
                                                                          "text 1564,1403 ＝30",
                                                                      }));
    Worksheet mixed = Sheet(1, kBlankMixed, 10);
    mixed.SlotBlanks[1] = kBlankAtAnswer;
    EXPECT_EQ(ProblemCalls(Calls(mixed, true, 4800, 6800, 1, 600)), (std::vector<std::string>{
                                                                        "text 399,1403 ① 10＋20＝",
                                                                        "color 255,0,0",
                                                                        "text 1740,1403 30",
                                                                        "color 0,0,0",
                                                                    }));
}

// What a problem line is made of, read back from the calls in order.
struct Item {
    bool box;
    int32_t x1, x2, y1, y2;
    std::string text;
    bool red;
};
struct Drawn {
    std::vector<std::vector<Item>> lines;  // each line's items, left to right
    int32_t size = 0;
};

Drawn ReadProblems(const Worksheet& w, bool key, int32_t W, int32_t H, int32_t divisor,
                   int32_t dpi) {
    RecordingCanvas measure(dpi);
    Drawn drawn;
    bool red = false;
    bool started = false;
    int32_t size = 0;
    const SheetScale s(W, H);
    for (const std::string& call : Calls(w, key, W, H, divisor, dpi)) {
        std::istringstream in(call);
        std::string op;
        in >> op;
        if (op == "size") {
            in >> size;
            if (started) drawn.size = size;  // the last size set is the problems'
        } else if (op == "color") {
            red = call == "color 255,0,0";
        } else if (op == "text" && !started) {
            // the problems follow the instruction line
            started = call.ends_with("けいさんしましょう") || call.ends_with("こたえ");
        } else if (op == "text" && started) {
            Item item{false, 0, 0, 0, 0, {}, red};
            char comma = 0;
            in >> item.x1 >> comma >> item.y1;
            in.get();
            std::getline(in, item.text);
            item.x2 = item.x1 + measure.WidthAt(size, item.text);
            item.y2 = item.y1;
            // every line begins with its circled number at the column's left
            if (item.x1 == s.Scaled(23) || item.x1 == s.Scaled(148)) drawn.lines.emplace_back();
            drawn.lines.back().push_back(item);
        } else if (op == "box" && started) {
            Item item{true, 0, 0, 0, 0, {}, false};
            char comma = 0;
            in >> item.x1 >> comma >> item.y1 >> comma >> item.x2 >> comma >> item.y2;
            drawn.lines.back().push_back(item);
        }
    }
    return drawn;
}

// Every form on paper and on screen, with small and seven-digit numbers: lines stay in their
// columns, nothing overlaps, every box on a page has one width, wide enough for the widest
// number hidden and an em at least, and stands on the baseline; the key shows exactly the
// hidden numbers in red, each inside its box's place, and the rest as the sheet has it.
TEST(BlankSheet, EveryFormFitsItsColumnsAndItsKeyFillsItsBoxes) {
    struct Size {
        const char* name;
        int32_t W, H, divisor, dpi;
    };
    const Size sizes[] = {
        {"paper", 4800, 6800, 1, 600},
        {"screen", 277, 380, 3, 96},
        {"paper at 1200 dpi", 9917, 14033, 1, 1200},
    };
    for (const Size& size : sizes) {
        for (int32_t place : {kBlankAtFirst, kBlankAtSecond, kBlankMixed}) {
            for (bool wide : {false, true}) {
                SCOPED_TRACE(std::string(size.name) + ", place " + std::to_string(place) +
                             (wide ? ", 7 digits" : ", small"));
                const Worksheet w = wide ? WideSheet(place) : Sheet(20, place);
                const Drawn sheet = ReadProblems(w, false, size.W, size.H, size.divisor, size.dpi);
                const Drawn key = ReadProblems(w, true, size.W, size.H, size.divisor, size.dpi);
                ASSERT_EQ(sheet.lines.size(), 20u);
                ASSERT_EQ(key.lines.size(), 20u);
                EXPECT_EQ(key.size, sheet.size) << "the key lines up with its sheet";
                EXPECT_EQ(sheet.size < (size.divisor == 1 ? 28 : 9), wide);
                const SheetScale s(size.W, size.H);
                RecordingCanvas measure(size.dpi);
                const int32_t em = measure.WidthAt(sheet.size, "＝");
                std::set<int32_t> boxWidths;
                int32_t widestHidden = 0;
                for (std::size_t i = 0; i < 20; ++i) {
                    const int32_t slot = static_cast<int32_t>(i % 2 == 0 ? i / 2 + 1 : i / 2 + 11);
                    const std::vector<Item>& line = sheet.lines[i];
                    const std::vector<Item>& keyLine = key.lines[i];
                    ASSERT_EQ(line.size(), keyLine.size());
                    const bool leftColumn = line.front().x1 == s.Scaled(23);
                    EXPECT_LE(line.back().x2, leftColumn ? s.Scaled(148) : size.W);
                    std::string whole, keyWhole;
                    int32_t boxes = 0;
                    for (std::size_t k = 0; k < line.size(); ++k) {
                        const Item& item = line[k];
                        const Item& keyItem = keyLine[k];
                        if (k > 0) EXPECT_GE(item.x1, line[k - 1].x2) << "overlap in line " << i;
                        if (!item.box) {
                            EXPECT_EQ(keyItem.text, item.text);
                            EXPECT_EQ(keyItem.x1, item.x1);
                            EXPECT_FALSE(keyItem.red);
                            whole += item.text;
                            keyWhole += item.text;
                            continue;
                        }
                        ++boxes;
                        boxWidths.insert(item.x2 - item.x1);
                        EXPECT_EQ(item.y1, line.front().y1) << "from the top of the text";
                        EXPECT_EQ(item.y2 - 1, item.y1 + (2 * int64_t{em} * 1802 + 2048) / 4096)
                            << "on the baseline";
                        ASSERT_TRUE(keyItem.red) << keyItem.text;
                        EXPECT_GE(keyItem.x1, item.x1);
                        EXPECT_LE(keyItem.x2, item.x2) << "the number fits its box";
                        widestHidden = std::max(widestHidden, keyItem.x2 - keyItem.x1);
                        whole += "□";
                        keyWhole += keyItem.text;
                    }
                    EXPECT_EQ(boxes, 1);
                    const TProblem& p = w.Problems[slot];
                    const std::string mark = std::string(NumberMarks[slot]) + " ";
                    const std::string a = std::to_string(p.First), b = std::to_string(p.Second),
                                      c = std::to_string(p.Answer);
                    EXPECT_EQ(keyWhole, mark + a + "＋" + b + "＝" + c);
                    const int32_t at = BlankOf(w, slot);
                    const std::string expected = at == kBlankAtFirst ? mark + "□＋" + b + "＝" + c
                                                 : at == kBlankAtSecond
                                                     ? mark + a + "＋□＝" + c
                                                     : mark + a + "＋" + b + "＝□";
                    EXPECT_EQ(whole, expected);
                }
                ASSERT_EQ(boxWidths.size(), 1u) << "one box width on a page";
                EXPECT_GE(*boxWidths.begin(), std::max(widestHidden, em));
            }
        }
    }
}

// The blank's choice never changes a three-number sheet, and 答えをかく draws exactly the
// sheet as it always was, whatever the mixed places say.
TEST(BlankSheet, ThreeNumbersAndTheAnswerKeepTodaysSheet) {
    for (bool key : {false, true}) {
        Worksheet today = Sheet(20, kBlankAtAnswer);
        for (int32_t place : {kBlankAtFirst, kBlankAtSecond, kBlankMixed}) {
            Worksheet three = today;
            three.ThreeTermMode = 1;
            Worksheet threeToday = three;
            three.BlankPlace = place;
            EXPECT_EQ(Calls(three, key, 4800, 6800, 1, 600),
                      Calls(threeToday, key, 4800, 6800, 1, 600));
        }
        Worksheet answer = today;
        for (int32_t slot = 1; slot <= 20; ++slot) answer.SlotBlanks[slot] = kBlankAtSecond;
        const std::vector<std::string> calls = Calls(answer, key, 4800, 6800, 1, 600);
        EXPECT_EQ(calls, Calls(today, key, 4800, 6800, 1, 600));
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [](const std::string& c) { return c.starts_with("box"); }),
                  0);
        EXPECT_NE(std::find(calls.begin(), calls.end(), "text 399,1403 ① 1＋2"), calls.end());
    }
}

// The score box at the top right: above the name field and inside the page, "てん" in its
// bottom right corner; the key's "20てん" (the count of problems) in red. Off, nothing.
TEST(ScoreBox, TopRightWithItsLabelAndTheFullScoreOnTheKey) {
    struct Case {
        const char* name;
        bool key;
        int32_t count;
        int32_t W, H, divisor, dpi;
        std::string label;
    };
    const Case cases[] = {
        {"paper sheet", false, 20, 4800, 6800, 1, 600, "てん"},
        {"paper key", true, 20, 4800, 6800, 1, 600, "20てん"},
        {"paper key, 10 problems", true, 10, 4800, 6800, 1, 600, "10てん"},
        {"screen sheet", false, 20, 277, 380, 3, 96, "てん"},
        {"screen key", true, 20, 277, 380, 3, 96, "20てん"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Worksheet w = Sheet(c.count, kBlankAtAnswer);
        const std::vector<std::string> without = Calls(w, c.key, c.W, c.H, c.divisor, c.dpi);
        w.ScoreBox = true;
        RecordingCanvas canvas(c.dpi);
        if (c.key) {
            MakeAnswerKey(w, canvas, c.W, c.H, c.divisor);
        } else {
            MakePrint(w, canvas, c.W, c.H, c.divisor);
        }
        const SheetScale s(c.W, c.H);
        ASSERT_EQ(canvas.rectangles.size(), 1u);
        const std::vector<int32_t> box = canvas.rectangles[0];
        EXPECT_EQ(box,
                  (std::vector<int32_t>{s.Scaled(205), s.Scaled(4), s.Scaled(265), s.Scaled(31)}));
        EXPECT_LE(box[2], c.W);
        // The name field (on the sheet) stands below it; the first row further down.
        EXPECT_LT(box[3], s.Scaled(35));
        const auto label = std::find_if(canvas.texts.begin(), canvas.texts.end(),
                                        [&](const auto& t) { return t.text == c.label; });
        ASSERT_NE(label, canvas.texts.end());
        EXPECT_EQ(label->color, c.key ? kAnswerColor : kBlack);
        EXPECT_EQ(label->size, c.divisor == 1 ? 12 : 4);
        const int32_t width = canvas.WidthAt(label->size, label->text);
        EXPECT_GT(label->x, box[0]);
        EXPECT_LT(label->x + width, box[2]);
        EXPECT_GT(label->y, box[1]);
        EXPECT_LT(label->y + canvas.WidthAt(label->size, "＝"), box[3]);
        EXPECT_GT(label->x + width, (box[0] + box[2]) / 2) << "in the right part of the box";
        // The box's calls come right after the instruction line: the brush, the box, the
        // label's size and the label (in red on the key); without them the page is the plain one.
        const auto instruction =
            std::find_if(canvas.calls.begin(), canvas.calls.end(), [&](const std::string& call) {
                return call.ends_with(c.key ? "こたえ" : "けいさんしましょう");
            });
        ASSERT_NE(instruction, canvas.calls.end());
        const std::size_t at = static_cast<std::size_t>(instruction - canvas.calls.begin()) + 1;
        std::vector<std::string> own{
            "brush 255,255,255",
            "box " + std::to_string(box[0]) + "," + std::to_string(box[1]) + "," +
                std::to_string(box[2]) + "," + std::to_string(box[3]),
            "size " + std::to_string(label->size),
            "text " + std::to_string(label->x) + "," + std::to_string(label->y) + " " + c.label,
        };
        if (c.key) {
            own.insert(own.begin() + 3, "color 255,0,0");
            own.push_back("color 0,0,0");
        }
        ASSERT_GE(canvas.calls.size(), at + own.size());
        EXPECT_EQ(std::vector<std::string>(
                      canvas.calls.begin() + static_cast<std::ptrdiff_t>(at),
                      canvas.calls.begin() + static_cast<std::ptrdiff_t>(at + own.size())),
                  own);
        std::vector<std::string> rest = canvas.calls;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(at),
                   rest.begin() + static_cast<std::ptrdiff_t>(at + own.size()));
        EXPECT_EQ(rest, without);
    }
}

// The same seed gives the same problems whatever the blank's place; a mixed sheet draws its
// places after them, from the same source, and the same seed gives the same places.
TEST(BlankPlaces, TheSeedGivesTheSameProblemsForEveryChoice) {
    auto generate = [](int32_t place, uint64_t seed) {
        Worksheet w;
        w.FirstMin = 0, w.FirstMax = 50, w.SecondMin = 0, w.SecondMax = 50;
        w.AnswerMin = 0, w.AnswerMax = 100;
        w.CarryMode = kMixedCarry;
        w.ProblemCount = 20;
        w.BlankPlace = place;
        Mt64Random random(seed);
        EXPECT_TRUE(GenerateProblems(w, random));
        return std::pair{w, random.R(1u << 30)};  // and where the source stands after
    };
    for (uint64_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        const auto [answer, afterAnswer] = generate(kBlankAtAnswer, seed);
        for (int32_t place : {kBlankAtFirst, kBlankAtSecond, kBlankMixed}) {
            const auto [other, after] = generate(place, seed);
            for (int32_t slot = 1; slot <= 20; ++slot)
                EXPECT_EQ(other.Problems[slot], answer.Problems[slot]);
            EXPECT_EQ(after == afterAnswer, place != kBlankMixed) << "only mixing draws more";
        }
        const auto [mixed, after] = generate(kBlankMixed, seed);
        const auto [again, afterAgain] = generate(kBlankMixed, seed);
        std::map<int32_t, int32_t> uses;
        for (int32_t slot = 1; slot <= 20; ++slot) {
            EXPECT_EQ(mixed.SlotBlanks[slot], again.SlotBlanks[slot]);
            ++uses[BlankOf(mixed, slot)];
        }
        EXPECT_EQ(uses, (std::map<int32_t, int32_t>{
                            {kBlankAtAnswer, 7}, {kBlankAtFirst, 7}, {kBlankAtSecond, 6}}));
    }
}

// The places are a shuffle of answer, first, second, answer, ...: each count of problems
// gets the three as evenly as it allows, and the shuffle reaches every order (a scripted
// source picks each one).
TEST(BlankPlaces, EvenlyShuffled) {
    for (int32_t count : {0, 1, 2, 3, 10, 11, 20}) {
        Mt64Random random(static_cast<uint64_t>(count));
        const std::vector<int32_t> places = DrawBlankPlaces(count, random);
        ASSERT_EQ(places.size(), static_cast<std::size_t>(count));
        std::array<int32_t, 3> uses{};
        for (int32_t p : places) ++uses.at(static_cast<std::size_t>(p));
        EXPECT_LE(*std::max_element(uses.begin(), uses.end()) -
                      *std::min_element(uses.begin(), uses.end()),
                  1);
    }
    std::set<std::vector<int32_t>> orders;
    for (uint32_t a = 0; a < 3; ++a) {
        for (uint32_t b = 0; b < 2; ++b) {
            test::ScriptedRandom random(std::vector<uint32_t>{a, b});
            orders.insert(DrawBlankPlaces(3, random));
            EXPECT_EQ(random.bounds, (std::vector<uint32_t>{3, 2}));
        }
    }
    EXPECT_EQ(orders.size(), 6u) << "every order of the three places";
}

// A class set: the same seed gives the same sheets for every choice; a mixed set's places
// come after all its problems, each sheet's places even, and its pages show them.
TEST(BlankPlaces, ClassSetsKeepTheirProblemsAndMixEverySheet) {
    Settings settings;
    settings.FirstMin = 1, settings.FirstMax = 9, settings.SecondMin = 1, settings.SecondMax = 9;
    settings.AnswerMin = 2, settings.AnswerMax = 10;
    const auto draw = [&](int32_t place, int32_t three) {
        Settings s = settings;
        s.BlankPlace = place;
        s.ThreeTermMode = three;
        Mt64Random random(5);
        return DrawClassSet(s, 20, 4, random);
    };
    const ClassSet answer = draw(kBlankAtAnswer, 0);
    for (int32_t place : {kBlankAtFirst, kBlankAtSecond, kBlankMixed}) {
        EXPECT_EQ(draw(place, 0).sheets, answer.sheets);
        EXPECT_EQ(draw(place, 1).sheets, draw(kBlankAtAnswer, 1).sheets);
        EXPECT_TRUE(draw(place, 1).blanks.empty()) << "three numbers have no places to mix";
    }
    const ClassSet mixed = draw(kBlankMixed, 0);
    EXPECT_EQ(mixed.blanks, draw(kBlankMixed, 0).blanks);
    ASSERT_EQ(mixed.blanks.size(), 4u);
    EXPECT_NE(mixed.blanks[0], mixed.blanks[1]) << "each sheet its own order";
    Settings s = settings;
    s.BlankPlace = kBlankMixed;
    const ClassSetPages pages(s, mixed, 1, AnswerPlacement::kNone);
    for (int32_t i = 0; i < 4; ++i) {
        const Worksheet sheet = pages.SheetAt(i);
        std::array<int32_t, 3> uses{};
        for (int32_t slot = 1; slot <= 20; ++slot) {
            EXPECT_EQ(
                BlankOf(sheet, slot),
                mixed.blanks[static_cast<std::size_t>(i)][static_cast<std::size_t>(slot - 1)]);
            ++uses.at(static_cast<std::size_t>(BlankOf(sheet, slot)));
        }
        EXPECT_EQ(*std::min_element(uses.begin(), uses.end()), 6) << "all three on every sheet";
    }
}

// The words of the command line and the shared address, both ways.
TEST(BlankPlaces, Words) {
    for (const BlankChoice& choice : kBlankChoices) {
        EXPECT_EQ(BlankOfWord(choice.word), choice.code);
        EXPECT_EQ(WordOfBlank(choice.code), choice.word);
    }
    EXPECT_EQ(BlankOfWord("Second"), std::nullopt);
    EXPECT_EQ(BlankOfWord(""), std::nullopt);
    EXPECT_EQ(BlankOfWord("mix"), std::nullopt);
}

}  // namespace
}  // namespace hakorune
