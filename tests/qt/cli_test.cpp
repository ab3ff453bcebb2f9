// The real program on the command line, as a teacher would run it with no display: class sets
// with answer keys into PDF files read back with poppler, counts, and every refusal's exit
// status and message with nothing left behind.
#include <gtest/gtest.h>

#include <signal.h>

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "base/random.h"
#include "model/mixed.h"
#include "qt/page_output.h"
#include "qt/printed_page.h"
#include "qt/qt_strings.h"
#include "qt/test_queue.h"
#include "session/page_session.h"
#include "sheet/class_set_pages.h"
#include "sheet/make_print.h"
#include "texts/outcome_texts.h"

// QStrings in failure messages as text.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace hakorune {
namespace {

using test::InkOnPage;
using test::PdfQueue;
using test::ReadPdfInfo;
using test::RunTool;

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program under test: the one built beside this test, or HAKORUNE_UNDER_TEST (another
// build of it, to see a test fail on an earlier version).
QString Program() { return qEnvironmentVariable("HAKORUNE_UNDER_TEST", HAKORUNE_BINARY); }

// How a run is started beyond its arguments.
struct RunSetup {
    bool runtimeDir = true;  // XDG_RUNTIME_DIR set, as in a login session
    QString stdoutFile;      // standard output into this file; empty: read back
    QStringList wrapper;     // a program and its arguments that run the program (prlimit ...)
    std::map<QString, QString> environment;  // added to the environment (LANG, CUPS_SERVER, ...)
};

// The program speaks its English messages, as under the C locale, whatever the tests run
// under; `environment` entries may set the locale again.
void SpeakEnglish(QProcessEnvironment& env) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) env.remove(name);
    env.insert("LANG", "C.UTF-8");
}

// The system's reason for `error` as the program tells it in English (the C locale).
QString EnglishReason(int error) {
    const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    const QString text = QString::fromLocal8Bit(strerror_l(error, c));
    freelocale(c);
    return text;
}

// The environment of a run with no display, as from a plain terminal or a script.
QProcessEnvironment NoDisplayEnvironment(const RunSetup& setup) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) {
        env.remove(name);
    }
    static const QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (setup.runtimeDir) env.insert("XDG_RUNTIME_DIR", runtime.path());
    SpeakEnglish(env);
    for (const auto& [name, value] : setup.environment) env.insert(name, value);
    return env;
}

// Runs the program with no display, as from a plain terminal or a script.
Outcome Hakorune(const QStringList& args, const RunSetup& setup = {}) {
    QProcess process;
    process.setProcessEnvironment(NoDisplayEnvironment(setup));
    if (!setup.stdoutFile.isEmpty()) process.setStandardOutputFile(setup.stdoutFile);
    if (setup.wrapper.isEmpty()) {
        process.start(Program(), args);
    } else {
        process.start(setup.wrapper.first(), setup.wrapper.mid(1) + QStringList{Program()} + args);
    }
    process.closeWriteChannel();
    Outcome run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void WriteFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

bool IsWholePdf(const QByteArray& bytes) {
    return bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF");
}

// One problem line as read back from a page: "③ 12＋5" or, on a key, "③ 12＋5＝17".
struct Line {
    int mark = 0;  // 1 for ①
    int first = 0, second = 0;
    QChar sign;
    std::optional<int> answer;
};

struct Page {
    QString text;
    std::vector<Line> lines;  // in the order of their circled numbers
    bool key() const { return text.contains("こたえ"); }
    int number() const {
        const auto m = QRegularExpression("問題No\\.(-?\\d+)").match(text);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
};

std::vector<Page> ReadPages(const QString& pdf) {
    std::vector<Page> pages;
    const auto info = ReadPdfInfo(pdf);
    if (!info) return pages;
    const QRegularExpression line(
        QStringLiteral("([①-⑳])\\s*(-?\\d+)\\s*([＋－])\\s*(-?\\d+)(?:\\s*＝\\s*(-?\\d+))?"));
    for (int k = 1; k <= info->pages; ++k) {
        Page page;
        page.text = RunTool("pdftotext", {"-f", QString::number(k), "-l", QString::number(k),
                                          "-layout", pdf, "-"})
                        .value_or(QString());
        for (auto it = line.globalMatch(page.text); it.hasNext();) {
            const auto m = it.next();
            Line l;
            l.mark = m.captured(1).at(0).unicode() - 0x2460 + 1;
            l.first = m.captured(2).toInt();
            l.sign = m.captured(3).at(0);
            l.second = m.captured(4).toInt();
            if (!m.captured(5).isEmpty()) l.answer = m.captured(5).toInt();
            page.lines.push_back(l);
        }
        std::sort(page.lines.begin(), page.lines.end(),
                  [](const Line& a, const Line& b) { return a.mark < b.mark; });
        pages.push_back(page);
    }
    return pages;
}

using Problem = std::pair<int, int>;

// Every line a problem of 1–9 ＋ 1–9 with a sum from 2 to 10, numbered ① onwards.
void ExpectWithinSettings(const Page& page, int count) {
    ASSERT_EQ(static_cast<int>(page.lines.size()), count) << page.text.toStdString();
    std::set<Problem> seen;
    for (int i = 0; i < count; ++i) {
        const Line& l = page.lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(l.mark, i + 1);
        EXPECT_EQ(l.sign, QChar(u'＋'));
        EXPECT_TRUE(l.first >= 1 && l.first <= 9 && l.second >= 1 && l.second <= 9);
        EXPECT_TRUE(l.first + l.second >= 2 && l.first + l.second <= 10);
        EXPECT_TRUE(seen.insert({l.first, l.second}).second) << "repeated inside a sheet";
    }
}

// The key lists its sheet's problems in the same order, each with its right answer.
void ExpectKeyOf(const Page& key, const Page& sheet) {
    EXPECT_TRUE(key.key());
    EXPECT_FALSE(sheet.key());
    EXPECT_EQ(key.number(), sheet.number());
    ASSERT_EQ(key.lines.size(), sheet.lines.size());
    for (std::size_t i = 0; i < key.lines.size(); ++i) {
        EXPECT_EQ(key.lines[i].first, sheet.lines[i].first);
        EXPECT_EQ(key.lines[i].second, sheet.lines[i].second);
        ASSERT_TRUE(key.lines[i].answer.has_value());
        EXPECT_EQ(*key.lines[i].answer, key.lines[i].first + key.lines[i].second);
        EXPECT_FALSE(sheet.lines[i].answer.has_value()) << "a sheet shows no answers";
    }
}

const QStringList kWithinTen{"--add",    "--first", "1..9",    "--second", "1..9",
                             "--answer", "2..10",   "--carry", "mixed"};

TEST(CommandLineMake, ClassSetWithKeysAfterEachSheetIntoAPdf) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("set.pdf");
    // 4 sheets of 10 from the 45 problems: no problem twice in the whole set.
    const Outcome run = Hakorune(QStringList{"make"} + kWithinTen +
                                 QStringList{"--problems", "10", "--number", "5", "--sheets", "4",
                                             "--answers", "after", "--seed", "7", "-o", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

    const auto info = ReadPdfInfo(pdf);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, 8);
    EXPECT_NEAR(info->width, 595.3, 1.0);  // A4 portrait
    EXPECT_NEAR(info->height, 841.9, 1.0);
    const std::vector<Page> pages = ReadPages(pdf);
    ASSERT_EQ(pages.size(), 8U);
    std::set<Problem> setWide;
    for (int s = 0; s < 4; ++s) {
        const Page& sheet = pages[2 * s];
        const Page& key = pages[2 * s + 1];
        EXPECT_EQ(sheet.number(), 5 + s);
        EXPECT_TRUE(sheet.text.contains("なまえ"));
        EXPECT_TRUE(sheet.text.contains("たしざん"));
        ExpectWithinSettings(sheet, 10);
        ExpectKeyOf(key, sheet);
        for (const Line& l : sheet.lines) {
            EXPECT_TRUE(setWide.insert({l.first, l.second}).second) << "repeated in the set";
        }
    }
}

TEST(CommandLineMake, KeysAtTheEndAndEveryProblemEquallyOftenWhenTheSpaceIsSmall) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("end.pdf");
    // 3 sheets of 20 from 45 problems: 60 places, so each problem once or twice.
    const Outcome run =
        Hakorune(QStringList{"make"} + kWithinTen +
                 QStringList{"--sheets", "3", "--answers", "end", "--seed", "11", "-o", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const std::vector<Page> pages = ReadPages(pdf);
    ASSERT_EQ(pages.size(), 6U);
    std::map<Problem, int> times;
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(pages[s].number(), 1 + s);
        ExpectWithinSettings(pages[s], 20);
        ExpectKeyOf(pages[3 + s], pages[s]);
        for (const Line& l : pages[s].lines) ++times[{l.first, l.second}];
    }
    EXPECT_EQ(times.size(), 45U) << "every problem appears";
    for (const auto& [problem, n] : times) EXPECT_TRUE(n == 1 || n == 2);
}

TEST(CommandLineMake, TheSameSeedMakesTheSameSet) {
    QTemporaryDir dir;
    const QStringList args =
        QStringList{"make"} + kWithinTen + QStringList{"--sheets", "2", "--seed", "99", "-o"};
    ASSERT_EQ(Hakorune(args + QStringList{dir.filePath("a.pdf")}).exitCode, 0);
    ASSERT_EQ(Hakorune(args + QStringList{dir.filePath("b.pdf")}).exitCode, 0);
    ASSERT_EQ(Hakorune(QStringList{"make"} + kWithinTen +
                       QStringList{"--sheets", "2", "--seed", "100", "-o", dir.filePath("c.pdf")})
                  .exitCode,
              0);
    const auto text = [&](const char* name) {
        return RunTool("pdftotext", {dir.filePath(name), "-"}).value_or("missing");
    };
    EXPECT_EQ(text("a.pdf"), text("b.pdf"));
    EXPECT_NE(text("a.pdf"), text("c.pdf"));
}

TEST(CommandLineMake, TooFewProblemsStillMakesTheSheetsAndSaysHowMany) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("short.pdf");
    // 1–3 ＋ 1–4: twelve problems for sheets of twenty.
    const Outcome run = Hakorune({"make", "--first", "1..3", "--second", "4..1", "--answer",
                                  "0..100", "--sheets", "2", "-o", pdf});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("admit only 12 distinct problems")) << run.err.toStdString();
    const std::vector<Page> pages = ReadPages(pdf);
    ASSERT_EQ(pages.size(), 2U);
    for (const Page& page : pages) {
        std::set<Problem> seen;
        for (const Line& l : page.lines) seen.insert({l.first, l.second});
        EXPECT_EQ(page.lines.size(), 12U);
        EXPECT_EQ(seen.size(), 12U);
    }
}

// A word as pdftotext -bbox places it, in points.
struct Word {
    double xMin, yMin, xMax, yMax;
    QString text;
};

struct BoxedPage {
    double width = 0, height = 0;
    std::vector<Word> words;
};

std::vector<BoxedPage> ReadWordBoxes(const QString& pdf) {
    std::vector<BoxedPage> pages;
    const QString html = RunTool("pdftotext", {"-bbox", pdf, "-"}).value_or(QString());
    const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (const QString& part : html.split(QStringLiteral("<page ")).mid(1)) {
        const auto p = page.match(QStringLiteral("<page ") + part);
        if (!p.hasMatch()) continue;
        BoxedPage boxed{p.captured(1).toDouble(), p.captured(2).toDouble(), {}};
        for (auto it = word.globalMatch(part); it.hasNext();) {
            const auto m = it.next();
            boxed.words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(),
                                   m.captured(3).toDouble(), m.captured(4).toDouble(),
                                   m.captured(5)});
        }
        pages.push_back(boxed);
    }
    return pages;
}

// 百ます sheets and their keys as the real program writes them and poppler reads them back:
// on each sheet the sign, n column heads beside it and n row heads under it, each set distinct
// and from its range, every sheet its own order; on each key the same heads and every cell the
// row's head plus or minus the column's, in its place.
TEST(CommandLineMake, GridSheetsAndKeysReadBack) {
    const struct {
        QStringList args;
        int n;
        int rowMin, rowMax, columnMin, columnMax;
        QString sign;
    } cases[] = {
        {{"--sub", "--grid", "10", "--first", "10..19", "--second", "0..9", "--answer", "1..19"},
         10, 10, 19, 0, 9, QStringLiteral("－")},
        {{"--grid", "5", "--first", "20..60", "--second", "-30..70", "--answer", "-10..130"},
         5, 20, 60, -30, 70, QStringLiteral("＋")},
    };
    const QRegularExpression number(QStringLiteral("^-?\\d+$"));
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("grid.pdf");
        const Outcome run = Hakorune(QStringList{"make"} + c.args +
                                     QStringList{"--sheets", "3", "--answers", "after", "--seed",
                                                 "8", "-o", pdf});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        const std::vector<BoxedPage> pages = ReadWordBoxes(pdf);
        ASSERT_EQ(pages.size(), 6U);
        std::set<std::vector<int>> rowOrders;
        for (std::size_t k = 0; k < pages.size(); k += 2) {
            // The heads of page `p`: the numbers level with the sign and those under it.
            struct Head {
                double centre;
                int value;
            };
            std::vector<Head> columns, rows;
            std::vector<Word> cells;
            const auto read = [&](const BoxedPage& page, bool key) {
                columns.clear();
                rows.clear();
                cells.clear();
                const auto sign = std::find_if(page.words.begin(), page.words.end(),
                                               [&](const Word& w) { return w.text == c.sign; });
                ASSERT_NE(sign, page.words.end());
                for (const Word& w : page.words) {
                    if (!number.match(w.text).hasMatch()) continue;
                    const bool level = std::abs(w.yMin - sign->yMin) < 3;
                    const bool under = std::abs((w.xMin + w.xMax) / 2 - (sign->xMin + sign->xMax) / 2) < 20;
                    if (level) {
                        columns.push_back({(w.xMin + w.xMax) / 2, w.text.toInt()});
                    } else if (under && w.xMin < sign->xMax + 10) {
                        rows.push_back({(w.yMin + w.yMax) / 2, w.text.toInt()});
                    } else {
                        cells.push_back(w);
                    }
                }
                EXPECT_EQ(static_cast<int>(columns.size()), c.n);
                EXPECT_EQ(static_cast<int>(rows.size()), c.n);
                EXPECT_EQ(static_cast<int>(cells.size()), key ? c.n * c.n : 0);
            };
            read(pages[k], false);
            std::set<int> rowSet, columnSet;
            std::vector<int> rowOrder;
            for (const Head& h : rows) {
                EXPECT_GE(h.value, c.rowMin);
                EXPECT_LE(h.value, c.rowMax);
                rowSet.insert(h.value);
                rowOrder.push_back(h.value);
            }
            for (const Head& h : columns) {
                EXPECT_GE(h.value, c.columnMin);
                EXPECT_LE(h.value, c.columnMax);
                columnSet.insert(h.value);
            }
            EXPECT_EQ(static_cast<int>(rowSet.size()), c.n);
            EXPECT_EQ(static_cast<int>(columnSet.size()), c.n);
            rowOrders.insert(rowOrder);
            const std::vector<Head> sheetRows = rows, sheetColumns = columns;

            read(pages[k + 1], true);
            ASSERT_EQ(rows.size(), sheetRows.size());
            for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].value, sheetRows[i].value);
            for (std::size_t i = 0; i < columns.size(); ++i) {
                EXPECT_EQ(columns[i].value, sheetColumns[i].value);
            }
            std::set<std::pair<int, int>> filled;
            for (const Word& w : cells) {
                const auto nearest = [](const std::vector<Head>& heads, double at) {
                    std::size_t best = 0;
                    for (std::size_t i = 1; i < heads.size(); ++i) {
                        if (std::abs(heads[i].centre - at) < std::abs(heads[best].centre - at)) best = i;
                    }
                    return best;
                };
                const std::size_t r = nearest(rows, (w.yMin + w.yMax) / 2);
                const std::size_t col = nearest(columns, (w.xMin + w.xMax) / 2);
                const int expected = c.sign == QStringLiteral("＋") ? rows[r].value + columns[col].value
                                                                   : rows[r].value - columns[col].value;
                EXPECT_EQ(w.text.toInt(), expected) << "row " << r << ", column " << col;
                filled.insert({static_cast<int>(r), static_cast<int>(col)});
            }
            EXPECT_EQ(static_cast<int>(filled.size()), c.n * c.n);
        }
        EXPECT_EQ(rowOrders.size(), 3U) << "each sheet draws its own heads";
    }

    // Ranges that cannot fill the grid: nothing written, status 1, the reason told; the count.
    QTemporaryDir dir;
    const QString none = dir.filePath("none.pdf");
    const Outcome few = Hakorune({"make", "--grid", "10", "--first", "0..5", "--second", "0..9",
                                  "--answer", "0..20", "-o", none});
    EXPECT_EQ(few.exitCode, 1);
    EXPECT_TRUE(few.err.contains("the first range holds fewer than 10 distinct numbers"))
        << few.err.toStdString();
    EXPECT_FALSE(QFile::exists(none));
    const Outcome outside = Hakorune({"count", "--sub", "--grid", "5", "--first", "0..9",
                                      "--second", "0..9", "--answer", "0..9"});
    EXPECT_EQ(outside.exitCode, 1);
    EXPECT_TRUE(outside.err.contains("outside the answer range")) << outside.err.toStdString();
    const Outcome pairs = Hakorune({"count", "--grid", "5", "--first", "0..9", "--second", "0..4",
                                    "--answer", "0..13", "--carry", "none"});
    EXPECT_EQ(pairs.exitCode, 0) << pairs.err.toStdString();
    EXPECT_EQ(pairs.out, QStringLiteral("50\n"));
    const Outcome seven = Hakorune({"count", "--grid", "7"});
    EXPECT_EQ(seven.exitCode, 2);
    EXPECT_TRUE(seven.err.contains("--grid: '7'")) << seven.err.toStdString();
}

// Seven-digit □ sheets and their keys, as the real program writes them into a PDF and poppler
// reads them back: every word inside the page and none over another, on every form; the key
// holds every number the sheet hides, in the place of its box.
TEST(CommandLineMake, SevenDigitBlankSheetsStayInsideThePageWithoutOverlap) {
    for (const char* place : {"first", "second", "mixed"}) {
        SCOPED_TRACE(place);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("wide.pdf");
        const Outcome run = Hakorune({"make", "--add", "--first", "1000000..4999999", "--second",
                                      "1000000..4999999", "--answer", "2000000..9999999",
                                      "--blank", place, "--score-box", "--answers", "after",
                                      "--seed", "11", "-o", pdf});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const std::vector<BoxedPage> pages = ReadWordBoxes(pdf);
        ASSERT_EQ(pages.size(), 2u);
        for (const BoxedPage& page : pages) {
            ASSERT_GT(page.words.size(), 20u);
            for (std::size_t i = 0; i < page.words.size(); ++i) {
                const Word& a = page.words[i];
                EXPECT_GE(a.xMin, 0.0);
                EXPECT_LE(a.xMax, page.width) << a.text.toStdString();
                EXPECT_LE(a.yMax, page.height);
                for (std::size_t j = i + 1; j < page.words.size(); ++j) {
                    const Word& b = page.words[j];
                    const double across = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
                    const double down = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
                    EXPECT_FALSE(across > 0.5 && down > 0.5)
                        << a.text.toStdString() << " over " << b.text.toStdString();
                }
            }
        }
        // The sheet's text has 20 of the 60 numbers of its key's equations.
        const auto numbers = [](const BoxedPage& page) {
            std::multiset<QString> found;
            const QRegularExpression seven(QStringLiteral("\\d{7}"));
            for (const Word& w : page.words) {
                for (auto it = seven.globalMatch(w.text); it.hasNext();) found.insert(it.next().captured());
            }
            return found;
        };
        const std::multiset<QString> onSheet = numbers(pages[0]);
        const std::multiset<QString> onKey = numbers(pages[1]);
        EXPECT_EQ(onSheet.size(), 40u);
        EXPECT_EQ(onKey.size(), 60u);
        EXPECT_TRUE(std::includes(onKey.begin(), onKey.end(), onSheet.begin(), onSheet.end()));
        const QString all = RunTool("pdftotext", {pdf, "-"}).value_or("");
        EXPECT_TRUE(all.contains(QStringLiteral("20てん")));
    }
}

// Large print as the real program writes it and poppler reads it back, against the same
// settings and seed in the usual size, for every form of sheet: each problem's words stand at
// least 1.5 times as high (the words' boxes follow the size); every problem line of a sheet
// keeps a space two digits wide (one em of the faces, the width of its circled number) after
// it, or in its box; ten problems a page, so a sheet of 20 and its key take two pages each,
// ① to ⑩ and ⑪ to ⑳; the key's lines stand where the sheet's do; and the keys hold the same
// equations in both sizes, so the problems are the same.
TEST(CommandLineMake, LargePrintIsLargerWithRoomForTwoDigitsAndTheSameProblems) {
    const struct {
        const char* form;
        QStringList args;
        int problems;
        // Whether the sheet's and the key's lines fit their columns at 1.5 times: a column
        // holds six and a half em, and a line that ends in text or a box stops an em short of
        // the next column, which moves right as far as the edge lets it.
        bool sheetAsLarge;
        bool keyAsLarge;
    } cases[] = {
        {"answer", kWithinTen, 20, true, true},
        {"answer, 10", kWithinTen + QStringList{"--problems", "10"}, 10, true, true},
        // 「⑳ 99－10＝89」: the key's lines are set smaller.
        {"answer, two digits", {"--sub", "--first", "10..99", "--second", "10..99", "--answer", "0..99"}, 20, true, false},
        {"first", kWithinTen + QStringList{"--blank", "first"}, 20, true, true},
        {"second", kWithinTen + QStringList{"--blank", "second"}, 20, true, true},
        // 「10＋□＝10」 is six and a half em, seven and a half with its gap: the page is set smaller.
        {"second, making ten", {"--first", "0..10", "--second", "0..10", "--answer", "10..10", "--blank", "second", "--problems", "10"}, 10, false, false},
        {"mixed", {"--sub", "--first", "10..18", "--second", "1..9", "--answer", "1..9", "--blank", "mixed"}, 20, true, true},
        {"score box", kWithinTen + QStringList{"--score-box"}, 20, true, true},
        {"three add-add", {"--three", "add-add"}, 20, true, false},
        {"three sub-sub", {"--sub", "--three", "sub-sub"}, 20, true, false},
    };
    const QRegularExpression mark(QStringLiteral("^[①-⑳]$"));
    const QRegularExpression digit(QStringLiteral("\\d"));
    const QRegularExpression equation(QStringLiteral("([①-⑳])\\s*([0-9＋－＝ ]+)"));
    const QRegularExpression sheetNumber(QStringLiteral("問題No\\.(\\d+)"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        QTemporaryDir dir;
        const auto make = [&](const QString& name, bool large) {
            const QString pdf = dir.filePath(name);
            QStringList args = QStringList{"make"} + c.args +
                               QStringList{"--sheets", "2", "--number", "4", "--answers", "end",
                                           "--seed", "23", "-o", pdf};
            if (large) args << "--large";
            const Outcome run = Hakorune(args);
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            return pdf;
        };
        const QString normalPdf = make("normal.pdf", false);
        const QString largePdf = make("large.pdf", true);
        const std::vector<BoxedPage> normal = ReadWordBoxes(normalPdf);
        const std::vector<BoxedPage> large = ReadWordBoxes(largePdf);
        const std::size_t pagesASheet = c.problems > 10 ? 2 : 1;
        ASSERT_EQ(normal.size(), 4u);
        ASSERT_EQ(large.size(), 4 * pagesASheet) << "ten problems a page";

        // The words of the problem lines: those with a digit or a circled number, not the
        // heading's number or the score.
        const auto problemWords = [&](const BoxedPage& page) {
            std::vector<Word> words;
            for (const Word& w : page.words) {
                if (w.text.contains("No.") || w.text.contains(QStringLiteral("てん"))) continue;
                if (digit.match(w.text).hasMatch() || mark.match(w.text).hasMatch()) words.push_back(w);
            }
            return words;
        };
        double tallestNormal = 0;
        for (const BoxedPage& page : normal) {
            for (const Word& w : problemWords(page)) tallestNormal = std::max(tallestNormal, w.yMax - w.yMin);
        }
        ASSERT_GT(tallestNormal, 0);
        for (std::size_t k = 0; k < large.size(); ++k) {
            const bool key = k >= 2 * pagesASheet;
            const std::vector<Word> words = problemWords(large[k]);
            std::vector<Word> marks;  // the circled numbers that are words of their own
            std::set<int> numbered;   // every circled number on the page
            for (const Word& w : words) {
                if (mark.match(w.text).hasMatch()) marks.push_back(w);
                for (QChar ch : w.text) {
                    if (ch >= QChar(u'①') && ch <= QChar(u'⑳')) numbered.insert(ch.unicode() - 0x2460 + 1);
                }
                // 42 points for 28; the usual size comes out 28.02 points on the PDF's 1200 dpi
                // (467 device units), so the ratio is read to within one device unit.
                const double height = w.yMax - w.yMin;
                if (key ? c.keyAsLarge : c.sheetAsLarge) {
                    EXPECT_GE(height, 1.5 * tallestNormal - 0.06)
                        << "page " << k + 1 << ": " << w.text.toStdString();
                } else {
                    EXPECT_GT(height, tallestNormal) << "smaller, still larger than the usual";
                }
            }
            // Page 1 of a sheet holds ① to ⑩, page 2 ⑪ to ⑳.
            const int firstMark = static_cast<int>(k % pagesASheet) * 10 + 1;
            std::set<int> expected;
            for (int m = firstMark; m < firstMark + std::min(10, c.problems); ++m) expected.insert(m);
            EXPECT_EQ(numbered, expected) << "page " << k + 1;
            const auto byMark = [](const Word& a, const Word& b) { return a.text < b.text; };
            std::sort(marks.begin(), marks.end(), byMark);
            // Each circled number a word of its own: no line runs on into the next column's.
            ASSERT_EQ(static_cast<int>(marks.size()), std::min(10, c.problems)) << "page " << k + 1;
            // A line the next column's number follows on its row stops at least an em (the
            // width of its circled number) short of that number.
            for (const Word& m : marks) {
                double next = std::numeric_limits<double>::max();
                for (const Word& w : large[k].words) {
                    if (std::abs(w.yMin - m.yMin) < 1 && w.xMin > m.xMax && mark.match(w.text).hasMatch()) {
                        next = std::min(next, w.xMin);
                    }
                }
                if (next == std::numeric_limits<double>::max()) continue;  // the right column
                double end = m.xMax;
                for (const Word& w : large[k].words) {
                    if (std::abs(w.yMin - m.yMin) < 1 && w.xMin > m.xMin && w.xMax < next) end = std::max(end, w.xMax);
                }
                EXPECT_GE(next - end, m.xMax - m.xMin - 0.01) << "page " << k + 1 << ", line " << m.text.toStdString();
            }
            if (key) {
                // The key's circled numbers stand where its sheet's do.
                std::map<QString, Word> sheetMarks;
                for (const Word& w : problemWords(large[k - 2 * pagesASheet])) {
                    if (mark.match(w.text).hasMatch()) sheetMarks.emplace(w.text, w);
                }
                ASSERT_EQ(sheetMarks.size(), marks.size());
                for (const Word& m : marks) {
                    EXPECT_NEAR(m.xMin, sheetMarks.at(m.text).xMin, 0.01);
                    EXPECT_NEAR(m.yMin, sheetMarks.at(m.text).yMin, 0.01);
                }
                continue;
            }
            // Every line's widest space, its box or what follows it up to the next column or
            // the printable area's edge (18 points in), takes two digits: one em.
            constexpr double kRightEdge = 595 - 18;
            for (const Word& m : marks) {
                const double em = m.xMax - m.xMin;
                std::vector<Word> line;
                for (const Word& w : large[k].words) {
                    if (std::abs(w.yMin - m.yMin) < 1 && w.xMin >= m.xMin) line.push_back(w);
                }
                std::sort(line.begin(), line.end(), [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
                double widest = 0;
                for (std::size_t i = 0; i + 1 < line.size() && !mark.match(line[i + 1].text).hasMatch(); ++i) {
                    // The blank after the circled number is its own, half an em.
                    const double space = i == 0 ? em / 2 : 0;
                    widest = std::max(widest, line[i + 1].xMin - line[i].xMax - space);
                }
                std::size_t last = 0;
                while (last + 1 < line.size() && !mark.match(line[last + 1].text).hasMatch()) ++last;
                const double limit = last + 1 < line.size() ? line[last + 1].xMin : kRightEdge;
                widest = std::max(widest, limit - line[last].xMax);
                EXPECT_GE(widest, em - 0.01) << "page " << k + 1 << ", line " << m.text.toStdString();
            }
        }

        // The same equations on the keys, sheet by sheet: the same problems in either size.
        const auto keys = [&](const QString& pdf, std::size_t from, std::size_t pages) {
            std::map<int, std::map<QString, QString>> found;
            for (std::size_t k = from; k < from + pages; ++k) {
                const QString text = RunTool("pdftotext", {"-f", QString::number(k + 1), "-l",
                                                           QString::number(k + 1), pdf, "-"})
                                         .value_or(QString());
                const int number = sheetNumber.match(text).captured(1).toInt();
                for (auto it = equation.globalMatch(text); it.hasNext();) {
                    const auto m = it.next();
                    found[number][m.captured(1)] = m.captured(2).remove(' ');
                }
            }
            return found;
        };
        const auto normalKeys = keys(normalPdf, 2, 2);
        ASSERT_EQ(normalKeys.size(), 2u);
        for (const auto& [number, lines] : normalKeys) {
            EXPECT_EQ(static_cast<int>(lines.size()), c.problems) << "sheet " << number;
        }
        EXPECT_EQ(keys(largePdf, 2 * pagesASheet, 2 * pagesASheet), normalKeys);
    }
}

// A large grid: its numbers 1.5 times as high and its cells wider apart, the same heads.
TEST(CommandLineMake, LargeGridsGrowTheirCellsAndNumbers) {
    for (const char* n : {"10", "5"}) {
        SCOPED_TRACE(n);
        QTemporaryDir dir;
        const auto heads = [&](bool large) {
            const QString pdf = dir.filePath(large ? "large.pdf" : "normal.pdf");
            QStringList args{"make", "--grid", n, "--first", "0..9", "--second", "0..9",
                             "--answer", "0..18", "--seed", "5", "-o", pdf};
            if (large) args << "--large";
            const Outcome run = Hakorune(args);
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            const std::vector<BoxedPage> pages = ReadWordBoxes(pdf);
            EXPECT_EQ(pages.size(), 1u);
            // The column heads: the numbers level with the sign, left to right.
            std::vector<Word> row;
            if (pages.empty()) return row;
            const auto sign = std::find_if(pages[0].words.begin(), pages[0].words.end(),
                                           [](const Word& w) { return w.text == QStringLiteral("＋"); });
            if (sign == pages[0].words.end()) return row;
            for (const Word& w : pages[0].words) {
                if (w.text != sign->text && std::abs(w.yMin - sign->yMin) < 3) row.push_back(w);
            }
            std::sort(row.begin(), row.end(), [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
            return row;
        };
        const std::vector<Word> normal = heads(false);
        const std::vector<Word> large = heads(true);
        ASSERT_EQ(normal.size(), large.size());
        ASSERT_EQ(normal.size(), QString(n).toUInt());
        for (std::size_t i = 0; i < normal.size(); ++i) {
            EXPECT_EQ(large[i].text, normal[i].text);
            EXPECT_GE(large[i].yMax - large[i].yMin, 1.5 * (normal[i].yMax - normal[i].yMin) - 0.01);
        }
        const double normalPitch = normal[1].xMin - normal[0].xMin;
        const double largePitch = large[1].xMin - large[0].xMin;
        EXPECT_GT(largePitch, normalPitch * 1.1);
        // Two digits at the numbers' size fit a cell (the heads are one digit each).
        EXPECT_GT(largePitch, 2 * (large[0].xMax - large[0].xMin));
    }
}

// How near the marks of a page come to each edge of the paper, in millimetres.
struct EdgeDistances {
    double left = 1e9, top = 1e9, right = 1e9, bottom = 1e9;
    void Add(double x1, double y1, double x2, double y2, double width, double height) {
        left = std::min(left, x1);
        top = std::min(top, y1);
        right = std::min(right, width - x2);
        bottom = std::min(bottom, height - y2);
    }
    double Least() const { return std::min({left, top, right, bottom}); }
    std::string Text() const {
        return QStringLiteral("left %1, top %2, right %3, bottom %4 mm")
            .arg(left, 0, 'f', 1).arg(top, 0, 'f', 1).arg(right, 0, 'f', 1).arg(bottom, 0, 'f', 1)
            .toStdString();
    }
};

// By the words of the page, as pdftotext -bbox places them.
EdgeDistances WordDistances(const BoxedPage& page) {
    constexpr double kMillimetresPerPoint = 25.4 / 72;
    EdgeDistances d;
    for (const Word& w : page.words) {
        d.Add(w.xMin * kMillimetresPerPoint, w.yMin * kMillimetresPerPoint,
              w.xMax * kMillimetresPerPoint, w.yMax * kMillimetresPerPoint,
              page.width * kMillimetresPerPoint, page.height * kMillimetresPerPoint);
    }
    return d;
}

// By the ink of page `page` (from 1) rendered at 150 dpi, boxes and all: every pixel darker
// than light grey.
std::optional<EdgeDistances> InkDistances(const QString& pdf, int page, const QString& scratch) {
    constexpr int kDpi = 150;
    const QString prefix = scratch + QStringLiteral("/edge%1").arg(page);
    if (!RunTool("pdftoppm", {"-gray", "-r", QString::number(kDpi), "-f", QString::number(page),
                              "-l", QString::number(page), "-singlefile", pdf, prefix})) {
        return std::nullopt;
    }
    const QImage image =
        QImage(prefix + ".pgm").convertToFormat(QImage::Format_Grayscale8);
    if (image.isNull()) return std::nullopt;
    const double mm = 25.4 / kDpi;
    EdgeDistances d;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] < 192) {
                d.Add(x * mm, y * mm, (x + 1) * mm, (y + 1) * mm, image.width() * mm,
                      image.height() * mm);
            }
        }
    }
    return d;
}

// A PDF is printed later on whatever printer its reader has: no word and no ink of any sheet
// or key comes nearer than 6 mm to an edge of the paper, whatever the sheet holds.
TEST(CommandLineMake, PdfMarksStaySixMillimetresFromEveryEdge) {
    struct Case {
        const char* name;
        QStringList options;
    };
    const QStringList tenDigits{"--add", "--first", "1000000000..1073741823", "--second",
                                "1000000000..1073741823", "--answer", "2000000000..2147483646"};
    const Case cases[] = {
        {"ten problems", kWithinTen + QStringList{"--problems", "10"}},
        {"twenty problems", kWithinTen},
        {"ten digits", tenDigits},
        {"negative ten digits", {"--add", "--first", "-1073741824..-1000000000", "--second",
                                 "-1073741824..-1000000000", "--answer", "-2147483648..-2000000000"}},
        {"□ mixed with the score box", kWithinTen + QStringList{"--blank", "mixed", "--score-box"}},
        {"□ second, ten digits, score box",
         tenDigits + QStringList{"--blank", "second", "--score-box"}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = dir.filePath("edges.pdf");
        const Outcome run = Hakorune(QStringList{"make"} + c.options +
                                     QStringList{"--answers", "after", "--seed", "3", "-o", pdf});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const std::vector<BoxedPage> pages = ReadWordBoxes(pdf);
        ASSERT_EQ(pages.size(), 2u);
        for (int k = 1; k <= 2; ++k) {
            const char* const which = k == 1 ? "sheet" : "key";
            const EdgeDistances words = WordDistances(pages[static_cast<std::size_t>(k - 1)]);
            ASSERT_LT(words.Least(), 1e9) << which << ": no words";
            EXPECT_GE(words.Least(), 6.0) << which << ", words: " << words.Text();
            const auto ink = InkDistances(pdf, k, dir.path());
            ASSERT_TRUE(ink) << which;
            ASSERT_LT(ink->Least(), 1e9) << which << ": no ink";
            EXPECT_GE(ink->Least(), 6.0) << which << ", ink: " << ink->Text();
        }
    }
}

TEST(CommandLineMake, RefusalsAndFailuresLeaveNothingBehind) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    const struct {
        QStringList args;
        int exitCode;
        const char* says;
    } cases[] = {
        {{"make", "--sheets", "0", "-o", pdf}, 2, "--sheets: '0' is not between 1 and 9999"},
        {{"make", "--first", "1-9", "-o", pdf}, 2, "--first: '1-9' is not a range"},
        {{"make", "--fix", "first10", "--fix", "first100", "-o", pdf}, 2, "exclude each other"},
        {{"make", "--bogus", "-o", pdf}, 2, "unknown option '--bogus'"},
        {{"mkae", "-o", pdf}, 2, "unknown command 'mkae'"},
        {{"make", "-o", dir.filePath("no/such/folder/out.pdf")}, 3, "no/such/folder/out.pdf"},
        {{"make", "--print", "--printer", "NoSuchQueue", "-o", pdf}, 2, "exclude each other"},
        {{"make", "--print", "--printer", "NoSuchQueue"}, 3, "NoSuchQueue"},
    };
    for (const auto& c : cases) {
        const Outcome run = Hakorune(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.says))
            << c.args.join(' ').toStdString() << " said: " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList())
            << "left behind by " << c.args.join(' ').toStdString();
    }
}

TEST(CommandLineCount, PrintsTheExactNumberAlone) {
    const struct {
        QStringList args;
        const char* count;
    } cases[] = {
        {kWithinTen, "45"},
        {{"--first", "1..9", "--second", "1..9", "--answer", "2..10", "--carry", "none"}, "36"},
        {{"--first", "2..9", "--second", "2..9", "--answer", "11..18", "--carry", "all"}, "36"},
        {{"--sub", "--first", "2..10", "--second", "1..9", "--answer", "1..9"}, "45"},
        {{"--first", "10..90", "--second", "10..90", "--answer", "20..100", "--fix", "first10",
          "--fix", "second10"},
         "45"},
        {{"--three", "add-add"}, "405"},
        {{"--sub", "--three", "sub-sub"}, "201"},
        {{"--three", "sub-add"}, "128"},
        // The widest ranges a draw can span, any answer: the pairs whose sum is inside int32.
        {{"--first", "-2147483648..2147483646", "--second", "$80000000..$7FFFFFFE", "--answer",
          "-2147483648..2147483647"},
         "13835058050987196414"},
        // The whole range: its width, 2^32, is drawn over whole, as one short of it is.
        {{"--first=-2147483648..2147483647", "--second", "1..9", "--answer", "0..10"}, "99"},
        {{"--first=-2147483647..2147483647", "--second", "1..9", "--answer", "0..10"}, "99"},
        {{}, "1"},  // 0＋0
    };
    for (const auto& c : cases) {
        const Outcome run = Hakorune(QStringList{"count"} + c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QString(c.count) + "\n") << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.isEmpty());
    }
    const Outcome refused = Hakorune({"count", "--carry", "maybe"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_TRUE(refused.err.contains("--carry: 'maybe'"));
}

// A digit-fixing box that rounds a number outside its range is said on standard error; the
// count stays the one the sheets are made of.
TEST(CommandLineCount, AFixThatLeavesTheRangeIsSaid) {
    const Outcome run = Hakorune({"count", "--first", "1..9", "--second", "1..9", "--answer",
                                  "0..18", "--fix", "first10"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "9\n");
    EXPECT_EQ(run.err, "hakorune count: --fix first10 rounds the first number outside its range "
                       "(toward zero, to a multiple of 10)\n");
    const Outcome within = Hakorune({"count", "--first", "10..90", "--second", "1..9", "--answer",
                                     "0..99", "--fix", "first10"});
    EXPECT_EQ(within.err, "");
}

TEST(CommandLine, HelpVersionAndUnknownWords) {
    const Outcome help = Hakorune({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("hakorune make [SETTINGS]"));
    const Outcome version = Hakorune({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "hakorune 1.3\n");
    const Outcome extra = Hakorune({"--version", "extra"});
    EXPECT_EQ(extra.exitCode, 2);
    EXPECT_EQ(extra.out, "");
    EXPECT_EQ(extra.err,
              "hakorune --version: unexpected argument 'extra'; see 'hakorune --help'\n");
}

TEST(CommandLineMake, PrintsThroughTheSpoolerAsOneJob) {
    const PdfQueue queue = PdfQueue::FromEnvironment();
    if (const QString problem = queue.Problem(); !problem.isEmpty()) {
        if (qEnvironmentVariableIsSet("HAKORUNE_PRINT_QUEUE_REQUIRED")) {
            FAIL() << problem.toStdString();
        }
        GTEST_SKIP() << "printing through the spooler needs the PDF queue that "
                        "tools/print-queue.sh sets up: "
                     << problem.toStdString();
    }
    // Numbered from a number no other test uses, so that the job's title finds its PDF.
    const int first = 700000 + static_cast<int>(QDateTime::currentMSecsSinceEpoch() % 100000);
    const Outcome run =
        Hakorune(QStringList{"make"} + kWithinTen +
                 QStringList{"--problems", "10", "--sheets", "3", "--answers", "after", "--number",
                             QString::number(first), "--print", "--printer", queue.name});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString title = QStringLiteral("hakorune-sheets-%1-%2").arg(first).arg(first + 2);
    const auto pdf = queue.WaitForPdf(title, std::chrono::seconds(60));
    ASSERT_TRUE(pdf) << "no PDF titled " << title.toStdString() << " in "
                     << queue.folder.toStdString();
    const auto info = ReadPdfInfo(*pdf);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, 6);
    EXPECT_NEAR(info->width, 595.0, 2.0);  // A4 portrait
    EXPECT_NEAR(info->height, 842.0, 2.0);
    // The spooler's PDF keeps no text to read back; the pages show the order: the keys, and
    // only they, carry red answers.
    QTemporaryDir scratch;
    for (int page = 1; page <= 6; ++page) {
        const auto ink = InkOnPage(*pdf, page, scratch.path());
        ASSERT_TRUE(ink) << "page " << page;
        EXPECT_GT(ink->dark, 100) << "page " << page;
        EXPECT_EQ(ink->red > 20, page % 2 == 0)
            << "page " << page << ": " << ink->red << " red pixels";
    }
    QFile::remove(*pdf);
}

// Standard output that cannot be written is a failure like any other output's.
TEST(CommandLine, StandardOutputThatCannotBeWrittenIsExitThree) {
    const QStringList runs[] = {
        {"count", "--first", "1..9"}, {"--help"}, {"--version"}, {"make", "--help"}};
    for (const QStringList& args : runs) {
        const Outcome run = Hakorune(args, {.stdoutFile = "/dev/full"});
        EXPECT_EQ(run.exitCode, 3) << args.join(' ').toStdString();
        EXPECT_EQ(run.err, "hakorune: cannot write to standard output: " +
                               EnglishReason(ENOSPC) + "\n")
            << args.join(' ').toStdString();
    }
}

// With no display, as on a server or in a script: a mistyped option or options before the
// command are refused as the command line's mistakes (exit 2), never an abort inside Qt; help
// after a command is help; stderr carries the program's messages only.
TEST(CommandLine, MistakesWithoutADisplayAndHelpAfterTheCommand) {
    const struct {
        QStringList args;
        int exitCode;
        const char* err;  // the whole of stderr
    } cases[] = {
        {{"--hepl"}, 2, "hakorune: unknown option '--hepl'; see 'hakorune --help'\n"},
        {{"--first", "0..9", "count"},
         2,
         "hakorune: '--first' comes before the command; the command comes first, e.g. "
         "'hakorune count --first 1..9'; see 'hakorune --help'\n"},
        {{"make", "--bogus", "-o", "x.pdf"},
         2,
         "hakorune make: unknown option '--bogus'; see 'hakorune --help'\n"},
        {{"make"},
         2,
         "hakorune make: say where the pages go: -o FILE.pdf or --print; see 'hakorune --help'\n"},
        {{"make", "--help"}, 0, ""},
        {{"count", "--help"}, 0, ""},
        {{"count", "--first", "1..9", "-h"}, 0, ""},
    };
    const QString help = Hakorune({"--help"}).out;
    ASSERT_TRUE(help.contains("hakorune make [SETTINGS]"));
    for (const auto& c : cases) {
        const Outcome run = Hakorune(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err, c.err) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.out, c.exitCode == 0 ? help : QString()) << c.args.join(' ').toStdString();
    }
}

// Without a runtime folder Qt has a warning to give; a script's stderr stays empty.
TEST(CommandLineMake, StderrCarriesOnlyTheProgramsMessages) {
    QTemporaryDir dir;
    const Outcome run = Hakorune(
        QStringList{"make"} + kWithinTen + QStringList{"--seed", "1", "-o", dir.filePath("a.pdf")},
        {.runtimeDir = false});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
}

// Settings that admit no problem make no sheets: nothing written, the file in place kept.
TEST(CommandLineMake, SettingsThatAdmitNoProblemWriteNothing) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("week3.pdf");
    WriteFile(pdf, "a good week3.pdf");
    for (const QString& output : {pdf, QString("-")}) {
        const Outcome run = Hakorune({"make", "--first", "5..5", "--sheets", "3", "-o", output});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err,
                  "hakorune make: the settings admit no problem at all; nothing is written\n");
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(Contents(pdf), "a good week3.pdf");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"week3.pdf"});
}

// Under a Japanese locale (LC_ALL, else LC_MESSAGES, else LANG) every outcome is told in the
// windows' Japanese, on one line, with the same exit status as in English.
TEST(CommandLineMake, SpeaksJapaneseUnderAJapaneseLocale) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("no/such/folder/out.pdf");
    const std::map<QString, QString> ja{{"LANG", "ja_JP.UTF-8"}};
    const QString nothingJa =
        "^hakorune make: 設定に合う問題が1つもないので、シートを作れません。数の範囲や繰り上がり"
        "・下がりの設定を見直してください。何も書き出さず、印刷もしませんでした。\\n$";
    const QStringList nothing{"make", "--first", "5..5", "-o", dir.filePath("none.pdf")};
    const struct {
        const char* what;
        QStringList args;
        std::map<QString, QString> env;
        QString stdoutFile;
        int exitCode;
        QString says;  // the whole of stderr, as a pattern
    } cases[] = {
        {"no problem admitted", nothing, ja, {}, 1, nothingJa},
        {"LC_MESSAGES before LANG", nothing, {{"LC_MESSAGES", "ja_JP.UTF-8"}}, {}, 1, nothingJa},
        {"LC_ALL before both",
         nothing,
         {{"LC_ALL", "C.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "ja_JP.UTF-8"}},
         {},
         1, "^hakorune make: the settings admit no problem at all; nothing is written\\n$"},
        {"too few problems",
         {"make", "--first", "1..3", "--second", "4..1", "--answer", "0..100", "--sheets", "2",
          "--seed", "1", "-o", dir.filePath("short.pdf")},
         ja, {}, 1,
         "^hakorune make: 設定に合う問題は12問しかなく、1枚の20問に足りないため、どのシートもその"
         "12問だけでできています。\\n$"},
        {"the seed drawn",
         QStringList{"make"} + kWithinTen + QStringList{"-o", dir.filePath("seed.pdf")}, ja, {},
         0,
         "^hakorune make: 乱数の種は(\\d+)です（「--seed \\1」で同じセットをもう一度作れます）。\\n$"},
        {"a failed write", {"make", "--seed", "1", "-o", missing}, ja, {}, 3,
         "^hakorune make: PDFファイルを書き始められませんでした: " +
             QRegularExpression::escape(missing) + "（[^\\n]+）\\n$"},
        {"standard output full", {"count", "--first", "1..9"}, ja, "/dev/full", 3,
         "^hakorune: 標準出力に書き込めませんでした（[^\\n]+）。\\n$"},
        {"a bad command line", {"make", "--carry", "some", "-o", dir.filePath("bad.pdf")}, ja, {}, 2,
         "^" + QRegularExpression::escape(
                   "hakorune make: --carry: 「some」は none, all, mixed のどれでもありません"
                   "（「hakorune --help」を参照してください）") + "\\n$"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run = Hakorune(c.args, {.stdoutFile = c.stdoutFile, .environment = c.env});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(QRegularExpression(c.says).match(run.err).hasMatch())
            << "said: " << run.err.toStdString();
    }
}

// Without --seed the seed drawn is told, and it makes the same set again.
TEST(CommandLineMake, TellsTheSeedItDrewAndThatSeedMakesTheSetAgain) {
    QTemporaryDir dir;
    const QStringList args = QStringList{"make"} + kWithinTen + QStringList{"--sheets", "2", "-o"};
    const Outcome drawn = Hakorune(args + QStringList{dir.filePath("drawn.pdf")});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err.toStdString();
    const auto m = QRegularExpression(
                       "^hakorune make: seed (\\d+) \\(--seed (\\d+) makes the same "
                       "set again\\)\\n$")
                       .match(drawn.err);
    ASSERT_TRUE(m.hasMatch()) << drawn.err.toStdString();
    EXPECT_EQ(m.captured(1), m.captured(2));
    const Outcome again =
        Hakorune(args + QStringList{dir.filePath("again.pdf"), "--seed", m.captured(1)});
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.err, "");
    const auto text = [&](const char* name) {
        return RunTool("pdftotext", {dir.filePath(name), "-"}).value_or("missing");
    };
    EXPECT_EQ(text("drawn.pdf"), text("again.pdf"));
}

// The file tells what it is: its title and creator, and the command that makes it again.
TEST(CommandLineMake, PdfNamesItsSheetsCreatorAndSettings) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("set.pdf");
    const Outcome run = Hakorune(QStringList{
        "make",      "--sub",    "--first", "2..10",    "--second", "1..9",       "--answer",
        "1..9",      "--number", "5",       "--sheets", "30",       "--problems", "10",
        "--answers", "after",    "--seed",  "77",       "-o",       pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString info = RunTool("pdfinfo", {pdf}).value_or("");
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           ひきざん 問題No.5–34\n")))
        << info.toStdString();
    EXPECT_TRUE(info.contains("Creator:         Hakorune 1.3\n")) << info.toStdString();
    const QString subject =
        "hakorune make --sub --first 2..10 --second 1..9 --answer 1..9 --carry mixed --problems "
        "10 --number 5 --sheets 30 --answers after --seed 77";
    const QString meta = RunTool("pdfinfo", {"-meta", pdf}).value_or("");
    EXPECT_TRUE(meta.contains("<pdf:Keywords>" + subject + "</pdf:Keywords>"))
        << meta.toStdString();
    EXPECT_TRUE(meta.contains(subject + "</rdf:li></rdf:Alt></dc:description>"));
}

// -o on what is not a regular file writes through it and leaves it what it was; "-o -" is
// standard output.
TEST(CommandLineMake, WritesThroughAFifoADeviceAndStandardOutput) {
    QTemporaryDir dir;
    const QStringList args = QStringList{"make"} + kWithinTen + QStringList{"--seed", "5", "-o"};
    const QString reference = dir.filePath("reference.pdf");
    ASSERT_EQ(Hakorune(args + QStringList{reference}).exitCode, 0);
    const QByteArray expected = Contents(reference);
    ASSERT_TRUE(IsWholePdf(expected));

    // A FIFO with a reader: the reader gets the whole PDF.
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const int reader = open(fifo.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    process.setProcessEnvironment(env);
    process.start(Program(), args + QStringList{fifo});
    QByteArray received;
    for (bool finished = false;;) {
        char buffer[65536];
        const ssize_t n = read(reader, buffer, sizeof buffer);
        if (n > 0) {
            received.append(buffer, n);
        } else if (finished) {
            break;  // the program is done and everything it wrote has been read
        } else {
            finished = process.waitForFinished(20) || process.state() == QProcess::NotRunning;
        }
    }
    close(reader);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(received.size(), expected.size());
    EXPECT_TRUE(IsWholePdf(received));
    struct stat st {};
    ASSERT_EQ(stat(fifo.toLocal8Bit().constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was replaced";

    // "-o -": the PDF on standard output, the same as into a file.
    const Outcome out =
        Hakorune(args + QStringList{"-"}, {.stdoutFile = dir.filePath("stdout.pdf")});
    EXPECT_EQ(out.exitCode, 0) << out.err.toStdString();
    EXPECT_EQ(Contents(dir.filePath("stdout.pdf")).size(), expected.size());
    EXPECT_TRUE(IsWholePdf(Contents(dir.filePath("stdout.pdf"))));
    const Outcome full = Hakorune(args + QStringList{"-"}, {.stdoutFile = "/dev/full"});
    EXPECT_EQ(full.exitCode, 3);
    EXPECT_EQ(full.err, "hakorune make: cannot write standard output: " +
                            EnglishReason(ENOSPC) + "\n");
    // A device named by -o is written through, and a write it refuses is a failure too.
    const Outcome fullDevice = Hakorune(args + QStringList{"/dev/full"});
    EXPECT_EQ(fullDevice.exitCode, 3);
    EXPECT_EQ(fullDevice.err, "hakorune make: cannot write /dev/full: " +
                                  EnglishReason(ENOSPC) + "\n");

    // A character device of our own, the null device's numbers.
    if (geteuid() != 0) {
        GTEST_SKIP() << "making a device node for -o needs root (mknod)";
    }
    const QString device = dir.filePath("null");
    ASSERT_EQ(mknod(device.toLocal8Bit().constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    const Outcome toDevice = Hakorune(args + QStringList{device});
    EXPECT_EQ(toDevice.exitCode, 0) << toDevice.err.toStdString();
    ASSERT_EQ(stat(device.toLocal8Bit().constData(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device was replaced";
    EXPECT_EQ(st.st_rdev, makedev(1, 3));
}

// The system's reason in Japanese, as a Japanese locale words it.
QString JapaneseReason(int error) {
    const locale_t ja = newlocale(LC_ALL_MASK, "ja_JP.UTF-8", nullptr);
    if (ja == nullptr) return EnglishReason(error);
    const QString text = QString::fromUtf8(strerror_l(error, ja));
    freelocale(ja);
    return text;
}

// A folder given for the PDF: the system's words for it, not Qt's English ("Filename refers to
// a directory"), in either language.
TEST(CommandLineMake, AFolderForThePdfIsToldInTheSystemsWords) {
    QTemporaryDir dir;
    const QStringList args =
        QStringList{"make"} + kWithinTen + QStringList{"--seed", "1", "-o", dir.path()};
    const Outcome en = Hakorune(args);
    EXPECT_EQ(en.exitCode, 3);
    EXPECT_EQ(en.err, "hakorune make: cannot write " + dir.path() + ": " + EnglishReason(EISDIR) +
                          "\n");
    const Outcome ja = Hakorune(args, {.environment = {{"LANG", "ja_JP.UTF-8"}}});
    EXPECT_EQ(ja.exitCode, 3);
    EXPECT_EQ(ja.err, "hakorune make: PDFファイルを書き始められませんでした: " + dir.path() + "（" +
                          JapaneseReason(EISDIR) + "）\n");
}

// A reader that goes away, after "-o -" (`| head -c 1000`) or a FIFO: the broken pipe is told
// with the system's reason, exit 3, never a death by SIGPIPE (141). The program is started
// with SIGPIPE at its default, whatever the test runner ignores.
TEST(CommandLineMake, AReaderThatGoesAwayIsAWriteFailure) {
    const QStringList args = QStringList{"make"} + kWithinTen +
                             QStringList{"--sheets", "40", "--answers", "after", "--seed", "5"};
    const Outcome piped = Hakorune(
        args + QStringList{"-o", "-"},
        {.wrapper = {"env", "--default-signal=PIPE", "bash", "-c",
                     "\"$0\" \"$@\" | head -c 1000 > /dev/null; exit ${PIPESTATUS[0]}"}});
    EXPECT_EQ(piped.exitCode, 3) << piped.err.toStdString();
    EXPECT_EQ(piped.err, "hakorune make: cannot write standard output: " +
                             EnglishReason(EPIPE) + "\n");
    RunSetup pipedJa{.wrapper = {"env", "--default-signal=PIPE", "bash", "-c",
                                 "\"$0\" \"$@\" | head -c 1000 > /dev/null; exit ${PIPESTATUS[0]}"},
                     .environment = {{"LANG", "ja_JP.UTF-8"}}};
    const Outcome ja = Hakorune(args + QStringList{"-o", "-"}, pipedJa);
    EXPECT_EQ(ja.exitCode, 3);
    // The system leaves a broken pipe in English; the message speaks Japanese whole.
    const QString jaPipe = QString::fromStdString(
        SystemReasonText(EPIPE, JapaneseReason(EPIPE).toStdString(), Language::kJapanese));
    EXPECT_EQ(ja.err, "hakorune make: 標準出力に書き込めませんでした（" + jaPipe + "）。\n");
    EXPECT_FALSE(ja.err.contains("Broken pipe")) << ja.err.toStdString();

    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    QProcess process;
    QProcessEnvironment env = NoDisplayEnvironment({});
    process.setProcessEnvironment(env);
    process.start("env", QStringList{"--default-signal=PIPE", Program()} + args +
                             QStringList{"-o", fifo});
    const int reader = open(fifo.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // The first bytes, then the reader goes away.
    char buffer[1000];
    ssize_t got = 0;
    while (got <= 0 && process.state() != QProcess::NotRunning) {
        got = read(reader, buffer, sizeof buffer);
        if (got <= 0) process.waitForFinished(20);
    }
    close(reader);
    ASSERT_GT(got, 0) << process.readAllStandardError().toStdString();
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "ended by a signal";
    EXPECT_EQ(process.exitCode(), 3);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
              "hakorune make: cannot write " + fifo + ": " + EnglishReason(EPIPE) + "\n");
}

// A PDF is not written onto a terminal: refused before anything is made (exit 2), in either
// language.
TEST(CommandLineMake, APdfToATerminalIsRefused) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const QString terminal = QString::fromLocal8Bit(ptsname(master));
    const QStringList args =
        QStringList{"make"} + kWithinTen + QStringList{"--seed", "5", "-o", "-"};
    const Outcome en = Hakorune(args, {.stdoutFile = terminal});
    EXPECT_EQ(en.exitCode, 2);
    EXPECT_EQ(en.err,
              "hakorune make: standard output is a terminal, so no PDF is written there; "
              "redirect it to a file (-o - > FILE.pdf) or give -o FILE.pdf\n");
    const Outcome ja =
        Hakorune(args, {.stdoutFile = terminal, .environment = {{"LANG", "ja_JP.UTF-8"}}});
    EXPECT_EQ(ja.exitCode, 2);
    EXPECT_TRUE(ja.err.startsWith("hakorune make: 標準出力が端末なので、PDFを書き出しません。"))
        << ja.err.toStdString();
    close(master);
}

// Standard output closed (`>&-`) is said to be closed, for every command that writes there.
TEST(CommandLine, ClosedStandardOutputIsSaidSo) {
    const RunSetup closed{.wrapper = {"sh", "-c", "exec \"$0\" \"$@\" >&-"}};
    const QStringList runs[] = {{"count", "--first", "1..9"},
                                {"--version"},
                                {"--help"},
                                QStringList{"make"} + kWithinTen + QStringList{"-o", "-"}};
    for (const QStringList& args : runs) {
        const Outcome run = Hakorune(args, closed);
        EXPECT_EQ(run.exitCode, 3) << args.join(' ').toStdString();
        EXPECT_EQ(run.err, "hakorune: standard output is closed\n") << args.join(' ').toStdString();
    }
    RunSetup closedJa = closed;
    closedJa.environment = {{"LANG", "ja_JP.UTF-8"}};
    const Outcome ja = Hakorune({"count"}, closedJa);
    EXPECT_EQ(ja.exitCode, 3);
    EXPECT_EQ(ja.err, "hakorune: 標準出力が閉じています。\n");
    // A PDF file needs no standard output.
    QTemporaryDir dir;
    const Outcome file = Hakorune(
        QStringList{"make"} + kWithinTen + QStringList{"--seed", "1", "-o", dir.filePath("a.pdf")},
        closed);
    EXPECT_EQ(file.exitCode, 0) << file.err.toStdString();
    EXPECT_TRUE(IsWholePdf(Contents(dir.filePath("a.pdf"))));
}

// A disk that fills up while the set is written, without a mount: a file-size limit. The
// file in place stays as it was and nothing is left beside it; the system's reason is told.
TEST(CommandLineMake, FullDiskFailsWithTheReasonAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("set.pdf");
    WriteFile(pdf, "last week's set");
    const RunSetup limited{
        .wrapper = {"prlimit", "--fsize=20000", "sh", "-c", "trap '' XFSZ; exec \"$0\" \"$@\""}};
    const Outcome run = Hakorune(
        QStringList{"make"} + kWithinTen + QStringList{"--sheets", "40", "--seed", "3", "-o", pdf},
        limited);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err,
              "hakorune make: cannot write " + pdf + ": " + EnglishReason(EFBIG) + "\n");
    EXPECT_EQ(Contents(pdf), "last week's set");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"set.pdf"});
}

// Full-width numbers as a Japanese input method types them read as their ASCII forms.
TEST(CommandLineCount, FullWidthNumbersReadAsAscii) {
    const Outcome wide = Hakorune({"count", "--first", "１..９", "--second", "\u3000１..９",
                                   "--answer", "２..１０", "--problems", "１０"});
    EXPECT_EQ(wide.exitCode, 0) << wide.err.toStdString();
    EXPECT_EQ(wide.out, "45\n");
    const Outcome negative = Hakorune(
        {"count", "--first", "\u2212９..－１", "--second", "0..0", "--answer", "－９..０"});
    EXPECT_EQ(negative.out, "9\n") << negative.err.toStdString();
}

// The last sheet's number at the top of the range names the job without overflowing.
TEST(CommandLineMake, JobNameAtTheLargestSheetNumber) {
    const PdfQueue queue = PdfQueue::FromEnvironment();
    if (const QString problem = queue.Problem(); !problem.isEmpty()) {
        if (qEnvironmentVariableIsSet("HAKORUNE_PRINT_QUEUE_REQUIRED")) {
            FAIL() << problem.toStdString();
        }
        GTEST_SKIP() << "needs the PDF queue that tools/print-queue.sh sets up: "
                     << problem.toStdString();
    }
    const Outcome run = Hakorune(QStringList{"make"} + kWithinTen +
                                 QStringList{"--problems", "10", "--number", "2147483647", "--seed",
                                             "1", "--print", "--printer", queue.name});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("runtime error")) << run.err.toStdString();
    const auto pdf =
        queue.WaitForPdf("hakorune-sheets-2147483647-2147483647", std::chrono::seconds(60));
    ASSERT_TRUE(pdf);
    QFile::remove(*pdf);
}

// A queue that refuses, a paused queue and a spooler that does not answer: never "done" in
// silence. A refusal is exit 3 naming the queue and the reason; a paused queue takes the job,
// which waits, and says so.
TEST(CommandLinePrint, QueueThatWillNotPrintNowIsSaidSo) {
    test::OwnQueue refusing("Reject");
    HAKORUNE_NEED_QUEUE(refusing.Problem());
    ASSERT_TRUE(refusing.Refuse("Toner low"));
    test::OwnQueue paused("Pause");
    HAKORUNE_NEED_QUEUE(paused.Problem());
    ASSERT_TRUE(paused.Pause("Paper jam"));
    const QString unreachable = test::UnreachableSpooler::kAddress;

    const QStringList make =
        QStringList{"make"} + kWithinTen + QStringList{"--problems", "10", "--sheets", "1", "--print"};
    const struct {
        QStringList args;
        std::map<QString, QString> env;
        int exitCode;
        QStringList says;
    } cases[] = {
        {make + QStringList{"--printer", refusing.name}, {}, 3,
         {"'" + refusing.name + "' does not accept jobs", "Toner low"}},
        {make + QStringList{"--printer", paused.name}, {}, 0,
         {"'" + paused.name + "' is paused", "Paper jam", "the job waits"}},
        {make, {{"CUPS_SERVER", unreachable}}, 3,
         {"cannot reach the print service at " + unreachable + ": " +
          EnglishReason(ECONNREFUSED) + "\n"}},
        {make + QStringList{"--printer", paused.name}, {{"CUPS_SERVER", unreachable}}, 3,
         {"cannot reach the print service at " + unreachable + ": " +
          EnglishReason(ECONNREFUSED) + "\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome run = Hakorune(c.args, {.environment = c.env});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        for (const QString& words : c.says) {
            EXPECT_TRUE(run.err.contains(words)) << "said: " << run.err.toStdString();
        }
        EXPECT_FALSE(run.err.contains("default printer")) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_TRUE(refusing.JobStates().empty());
    EXPECT_EQ(paused.JobStates(), std::vector<ipp_jstate_t>{IPP_JSTATE_PENDING});
}

// The spooler's refusal and a paused queue in Japanese, as the windows tell them.
TEST(CommandLinePrint, QueueOutcomesInJapanese) {
    test::OwnQueue refusing("RejectJa");
    HAKORUNE_NEED_QUEUE(refusing.Problem());
    ASSERT_TRUE(refusing.Refuse("Toner low"));
    test::OwnQueue paused("PauseJa");
    HAKORUNE_NEED_QUEUE(paused.Problem());
    ASSERT_TRUE(paused.Pause("Paper jam"));
    const QStringList make = QStringList{"make"} + kWithinTen +
                             QStringList{"--problems", "10", "--sheets", "1", "--seed", "1",
                                         "--print", "--printer"};
    const struct {
        QString queue;
        int exitCode;
        QString says;
    } cases[] = {
        {refusing.name, 3,
         "hakorune make: プリンター「" + refusing.name +
             "」は印刷を受け付けていません（理由: Toner low）。\n"},
        {paused.name, 0,
         "hakorune make: プリンターが一時停止中です（" + paused.name +
             ": Paper jam）。印刷は再開されるまで待っています。\n"},
    };
    for (const auto& c : cases) {
        const Outcome run =
            Hakorune(make + QStringList{c.queue}, {.environment = {{"LANG", "ja_JP.UTF-8"}}});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_EQ(run.err, c.says);
    }
    EXPECT_TRUE(refusing.JobStates().empty());
    EXPECT_EQ(paused.JobStates(), std::vector<ipp_jstate_t>{IPP_JSTATE_PENDING});
}

// How big the files in `folder` are, the program's open files there included (a file unlinked
// while open shows as "/folder/name (deleted)"): the largest, in bytes.
qint64 LargestSpoolFile(const QString& folder, qint64 pid) {
    qint64 largest = 0;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        largest = std::max(largest, file.size());
    }
    const QString fds = QString("/proc/%1/fd").arg(pid);
    for (const QFileInfo& fd : QDir(fds).entryInfoList(QDir::System | QDir::Files)) {
        if (fd.symLinkTarget().startsWith(folder + "/")) {
            largest = std::max(largest, QFileInfo(fd.absoluteFilePath()).size());
        }
    }
    return largest;
}

// A large set interrupted while its job is being made: nothing is left in the temporary folder.
// The signal comes once the job's spooled pages fill 64 KiB.
TEST(CommandLinePrint, InterruptedPrintLeavesNothingBehind) {
    test::OwnQueue queue("Interrupt");
    HAKORUNE_NEED_QUEUE(queue.Problem());
    constexpr qint64 kSpooled = 64 * 1024;
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
        QTemporaryDir tmp;
        ASSERT_TRUE(tmp.isValid());
        QProcess process;
        process.setProcessEnvironment(NoDisplayEnvironment({.environment = {{"TMPDIR", tmp.path()}}}));
        process.start(Program(), QStringList{"make"} + kWithinTen +
                                           QStringList{"--sheets", "3000", "--answers", "after",
                                                       "--print", "--printer", queue.name});
        ASSERT_TRUE(process.waitForStarted());
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(240);
        qint64 spooled = 0;
        while (process.state() == QProcess::Running && std::chrono::steady_clock::now() < end) {
            spooled = LargestSpoolFile(tmp.path(), process.processId());
            if (spooled > kSpooled) break;
            process.waitForFinished(20);
        }
        ASSERT_EQ(process.state(), QProcess::Running) << "ended before it was interrupted";
        ASSERT_GT(spooled, kSpooled) << "no spooled job of 64 KiB in time";
        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(60000));
        const QStringList left =
            QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        EXPECT_TRUE(left.isEmpty()) << "left in TMPDIR: " << left.join(' ').toStdString();
    }
    for (const ipp_jstate_t job : queue.JobStates()) EXPECT_NE(job, IPP_JSTATE_COMPLETED);
}

// ---- Mixed sheets: --part ----

const QString kAddPart = "add first=1..9 second=1..9 answer=2..10 problems=10";
const QString kBorrowPart = "sub first=11..18 second=2..9 answer=2..9 carry=all problems=10";

// 1–9 ＋ 1–9 within 10, or 11–18 － 2–9 that borrows with an answer from 2 to 9.
bool FromAddPart(const Line& l) {
    return l.sign == QChar(u'＋') && l.first >= 1 && l.first <= 9 && l.second >= 1 &&
           l.second <= 9 && l.first + l.second >= 2 && l.first + l.second <= 10;
}
bool FromBorrowPart(const Line& l) {
    const int difference = l.first - l.second;
    return l.sign == QChar(u'－') && l.first >= 11 && l.first <= 18 && l.second >= 2 &&
           l.second <= 9 && difference >= 2 && difference <= 9 && l.first % 10 < l.second;
}

// A mixed class set read back from the PDF: every sheet under 「たしざん・ひきざん」 holds ten
// problems of each part, numbered ① to ⑳, none twice on the sheet nor, part by part, in the
// set; each key gives its sheet's problems with their answers, by their own signs. In order
// "parts" the additions stand first; "mixed" shuffles them in.
TEST(CommandLineMixed, SheetsOfTwoPartsAndTheirKeysReadBack) {
    for (const char* order : {"parts", "mixed"}) {
        SCOPED_TRACE(order);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("mix.pdf");
        const Outcome run = Hakorune({"make", "--part", kAddPart, "--part", kBorrowPart, "--order",
                                      order, "--sheets", "3", "--number", "7", "--answers",
                                      "after", "--seed", "5", "-o", pdf});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        const std::vector<Page> pages = ReadPages(pdf);
        ASSERT_EQ(pages.size(), 6U);
        std::set<std::tuple<QChar, int, int>> setWide;
        bool interleaved = false;
        for (int s = 0; s < 3; ++s) {
            const Page& sheet = pages[static_cast<std::size_t>(2 * s)];
            const Page& key = pages[static_cast<std::size_t>(2 * s + 1)];
            EXPECT_EQ(sheet.number(), 7 + s);
            EXPECT_TRUE(sheet.text.contains(QStringLiteral("たしざん・ひきざん")));
            ASSERT_EQ(sheet.lines.size(), 20U) << sheet.text.toStdString();
            int additions = 0;
            for (int i = 0; i < 20; ++i) {
                const Line& l = sheet.lines[static_cast<std::size_t>(i)];
                EXPECT_EQ(l.mark, i + 1);
                EXPECT_TRUE(FromAddPart(l) || FromBorrowPart(l))
                    << l.first << " " << QString(l.sign).toStdString() << " " << l.second;
                if (FromAddPart(l)) ++additions;
                if (std::string(order) == "parts") EXPECT_EQ(FromAddPart(l), i < 10) << i + 1;
                if (i > 0 && l.sign != sheet.lines[static_cast<std::size_t>(i - 1)].sign && i != 10) {
                    interleaved = true;
                }
                EXPECT_FALSE(l.answer.has_value());
                EXPECT_TRUE(setWide.insert({l.sign, l.first, l.second}).second)
                    << "repeated in the set or on the sheet";
            }
            EXPECT_EQ(additions, 10);
            EXPECT_TRUE(key.key());
            EXPECT_EQ(key.number(), sheet.number());
            ASSERT_EQ(key.lines.size(), 20U);
            for (std::size_t i = 0; i < 20; ++i) {
                const Line& k = key.lines[i];
                EXPECT_EQ(std::tie(k.first, k.sign, k.second),
                          std::tie(sheet.lines[i].first, sheet.lines[i].sign, sheet.lines[i].second));
                ASSERT_TRUE(k.answer.has_value());
                EXPECT_EQ(*k.answer, k.sign == QChar(u'＋') ? k.first + k.second : k.first - k.second);
            }
        }
        EXPECT_EQ(interleaved, std::string(order) == "mixed");
    }
}

// The same seed gives the same pages; the PDF names the parts in the command that makes it
// again, and that command, run, makes the same pages.
TEST(CommandLineMixed, TheSeedAndTheRemakeCommandMakeTheSamePages) {
    QTemporaryDir dir;
    const QStringList args{"make",          "--part",  kAddPart,  "--part", kBorrowPart,
                           "--order",       "mixed",   "--sheets", "4",     "--score-box",
                           "--seed",        "31",      "-o"};
    ASSERT_EQ(Hakorune(args + QStringList{dir.filePath("a.pdf")}).exitCode, 0);
    ASSERT_EQ(Hakorune(args + QStringList{dir.filePath("b.pdf")}).exitCode, 0);
    QStringList other = args;
    other[other.indexOf("31")] = "32";
    ASSERT_EQ(Hakorune(other + QStringList{dir.filePath("c.pdf")}).exitCode, 0);
    const auto text = [&](const QString& name) {
        return RunTool("pdftotext", {dir.filePath(name), "-"}).value_or("missing");
    };
    EXPECT_EQ(text("a.pdf"), text("b.pdf"));
    EXPECT_NE(text("a.pdf"), text("c.pdf"));

    const QString info = RunTool("pdfinfo", {dir.filePath("a.pdf")}).value_or("");
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           たしざん・ひきざん 問題No.1–4\n")))
        << info.toStdString();
    QString meta = RunTool("pdfinfo", {"-meta", dir.filePath("a.pdf")}).value_or("");
    meta.replace("&apos;", "'").replace("&#39;", "'");
    const auto m = QRegularExpression("<pdf:Keywords>(hakorune make [^<]*)</pdf:Keywords>").match(meta);
    ASSERT_TRUE(m.hasMatch()) << meta.toStdString();
    const QString command = m.captured(1);
    EXPECT_TRUE(command.contains("--part '" + kAddPart.section(' ', 0, 3) + " carry=mixed problems=10'"))
        << command.toStdString();
    EXPECT_TRUE(command.contains("--part '" + kBorrowPart + "'")) << command.toStdString();
    EXPECT_TRUE(command.contains("--order mixed")) << command.toStdString();
    EXPECT_TRUE(command.contains("--score-box")) << command.toStdString();
    // The command's words, the quoted ones whole.
    QStringList words;
    for (auto it = QRegularExpression("'([^']*)'|(\\S+)").globalMatch(command); it.hasNext();) {
        const auto w = it.next();
        words << (w.captured(1).isNull() ? w.captured(2) : w.captured(1));
    }
    ASSERT_GE(words.size(), 3);
    ASSERT_EQ(Hakorune(words.mid(1) + QStringList{"-o", dir.filePath("remade.pdf")}).exitCode, 0)
        << words.join('|').toStdString();
    EXPECT_EQ(text("remade.pdf"), text("a.pdf"));
}

// A large mixed sheet of 20 made by `hakorune make --part … --large` and the same set opened on
// the page: two pages a sheet and two its key's, ① to ⑩ then ⑪ to ⑳, every problem of every
// sheet on the page the page's session shows it on; the large print kept in the PDF's command.
TEST(CommandLineMixed, LargePrintTakesTwoPagesASheetAsThePageShowsThem) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("large.pdf");
    const Outcome made = Hakorune({"make", "--part", kAddPart, "--part", kBorrowPart, "--order",
                                   "mixed", "--large", "--sheets", "2", "--number", "3",
                                   "--answers", "after", "--seed", "31", "-o", pdf});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const std::vector<Page> pages = ReadPages(pdf);
    ASSERT_EQ(pages.size(), 8u);

    PageSession session;
    const PageDecision opened = session.OpenAddress(
        "order=mixed&number=3&sheets=2&answers=after&seed=31&large"
        "&part=add;first=1..9;second=1..9;answer=2..10;problems=10"
        "&part=sub;first=11..18;second=2..9;answer=2..9;carry=all;problems=10");
    ASSERT_FALSE(opened.refusal) << opened.refusal->text;
    EXPECT_EQ(opened.drawPages, 8);
    ASSERT_TRUE(session.Mixed());
    const MixedSet& set = *session.Mixed();
    Mt64Random random(*set.seed);
    const MixedClassSet drawn = DrawMixedClassSet(set.settings, set.sheets, random);
    const ClassSetPages shown(set.settings, drawn, set.settings.ProblemNumber, set.answers);
    ASSERT_EQ(shown.PageCount(), 8);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE(k + 1);
        const PagePlace place = shown.Order()[k];
        const Worksheet sheet = shown.SheetAt(place.sheet);
        const Page& page = pages[k];
        EXPECT_EQ(page.key(), place.answerKey);
        EXPECT_EQ(page.number(), 3 + place.sheet);
        ASSERT_EQ(page.lines.size(), 10u) << page.text.toStdString();
        for (std::size_t i = 0; i < page.lines.size(); ++i) {
            const int32_t slot = place.page * kLargeProblemsPerPage + static_cast<int32_t>(i) + 1;
            const Line& l = page.lines[i];
            EXPECT_EQ(l.mark, slot);
            EXPECT_EQ(l.first, sheet.Problems[slot].First);
            EXPECT_EQ(l.second, sheet.Problems[slot].Second);
            EXPECT_EQ(l.answer.has_value(), place.answerKey);
        }
    }
    QString meta = RunTool("pdfinfo", {"-meta", pdf}).value_or("");
    EXPECT_TRUE(meta.contains("--order mixed --large --number 3")) << meta.toStdString();
}

// Every refusal of --part: its message naming what is wrong, exit status 2, nothing written.
TEST(CommandLineMixed, RefusalsSayWhyAndWriteNothing) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    const QString five = "add first=1..9 second=1..9 answer=2..10 problems=5";
    const struct {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"--part", "add carry=some problems=10", "--part", kBorrowPart},
         "--part: part 1 ('carry=some'): 'some' is not one of none, all, mixed"},
        {{"--part", kAddPart, "--part", "sub frist=1..9 problems=10"},
         "--part: part 2 ('frist=1..9'): 'frist=1..9' is no word of a part"},
        {{"--part", kAddPart, "--part", "add grid=10 problems=10"},
         "--part: part 2 ('grid=10'): 'grid=10': a grid cannot be a part"},
        {{"--part", five, "--part", five, "--part", five, "--part", five, "--part", five},
         "--part: at most 4 parts, not 5"},
        {{"--part", kAddPart, "--part", five},
         "--part: the parts' problems (10 + 5) add up to 15, not 10 or 20"},
        {{"--part", kAddPart, "--part", kBorrowPart, "--first", "1..9"},
         "--part and --first exclude each other"},
        {{"--part", kAddPart, "--part", kBorrowPart, "--blank", "first"},
         "--part and --blank exclude each other"},
        {{"--part", kAddPart, "--part", kBorrowPart, "--problems", "20"},
         "--part and --problems exclude each other"},
        {{"--part", kAddPart, "--part", kBorrowPart, "--order", "sideways"},
         "--order: 'sideways' is not one of parts, mixed"},
        {{"--add", "--first", "1..9", "--order", "mixed"}, "--order: goes with --part"},
        {{"--part", "", "--part", kAddPart}, "--part: part 1: no words"},
    };
    for (const auto& c : cases) {
        const QStringList args = QStringList{"make"} + c.args + QStringList{"--seed", "1", "-o", pdf};
        const Outcome run = Hakorune(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.says))
            << args.join(' ').toStdString() << " said: " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList())
            << "left behind by " << args.join(' ').toStdString();
    }
}

// count speaks part by part; make refuses a part that admits nothing and names a part that
// falls short, by how many, after making the sheets.
TEST(CommandLineMixed, CountAndShortPartsSpeakPerPart) {
    const Outcome count = Hakorune({"count", "--part", kAddPart, "--part", kBorrowPart});
    EXPECT_EQ(count.exitCode, 0) << count.err.toStdString();
    EXPECT_EQ(count.out, "part 1: problems admitted: 45\npart 2: problems admitted: 36\n");
    // The order changes no count; without parts it is refused.
    EXPECT_EQ(Hakorune({"count", "--part", kAddPart, "--part", kBorrowPart, "--order", "mixed"}).out,
              count.out);
    const Outcome alone = Hakorune({"count", "--order", "mixed"});
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_TRUE(alone.err.contains("--order: goes with --part")) << alone.err.toStdString();
    const Outcome few = Hakorune({"count", "--part", "add first=1..2 second=1..2 answer=0..9 problems=6",
                                  "--part", "sub first=11..18 second=2..9 answer=0..99 problems=14"});
    EXPECT_EQ(few.out,
              "part 1: problems admitted: 4 (too few for 6)\npart 2: problems admitted: 64\n");
    const Outcome ja = Hakorune({"count", "--part", kAddPart, "--part", kBorrowPart},
                                {.environment = {{"LANG", "ja_JP.UTF-8"}}});
    EXPECT_EQ(ja.out, QStringLiteral("［1つめのパート］作れる問題：45通り\n［2つめのパート］作れる問題：36通り\n"));

    // Two parts of the same nine problems, five each: the second is short on every sheet,
    // told before anything is made.
    const QString nine = "add first=1..3 second=1..3 answer=0..99 problems=5";
    const Outcome shared = Hakorune({"count", "--part", nine, "--part", nine});
    EXPECT_EQ(shared.exitCode, 1);
    EXPECT_EQ(shared.out, "part 1: problems admitted: 9\npart 2: problems admitted: 9\n");
    EXPECT_EQ(shared.err,
              "hakorune count: part 2: 1 problem short: some sheets hold 4 of its 5 (9 distinct "
              "problems admitted, the rest already on the sheet from the parts before it)\n");
    EXPECT_EQ(count.err, "");

    QTemporaryDir dir;
    const QString pdf = dir.filePath("short.pdf");
    const Outcome nothing = Hakorune({"make", "--part", kAddPart, "--part",
                                      "sub first=1..2 second=1..2 answer=50..60 problems=10", "--seed",
                                      "1", "-o", pdf});
    EXPECT_EQ(nothing.exitCode, 1);
    EXPECT_EQ(nothing.err,
              "hakorune make: part 2: the settings admit no problem at all; nothing is written\n");
    EXPECT_FALSE(QFile::exists(pdf));

    const Outcome shortRun = Hakorune({"make", "--part", "add first=1..2 second=1..2 answer=0..9 problems=6",
                                       "--part", "sub first=11..18 second=2..9 answer=2..9 problems=14",
                                       "--sheets", "2", "--seed", "1", "-o", pdf});
    EXPECT_EQ(shortRun.exitCode, 1);
    EXPECT_EQ(shortRun.err,
              "hakorune make: part 1: 2 problems short: some sheets hold 4 of its 6 (4 distinct "
              "problems admitted)\n");
    const std::vector<Page> pages = ReadPages(pdf);
    ASSERT_EQ(pages.size(), 2U);
    for (const Page& page : pages) EXPECT_EQ(page.lines.size(), 18U) << page.text.toStdString();
}

// Options the sheet does not use: three numbers make their sheet and name the ranges they
// left out; a grid refuses a blank and three numbers, naming both.
TEST(CommandLineMake, OptionsTheSheetDoesNotUseAreNamed) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("three.pdf");
    const Outcome three = Hakorune({"make", "--three", "add-add", "--first", "1..9", "--second",
                                    "1..9", "--seed", "1", "-o", pdf});
    EXPECT_EQ(three.exitCode, 0) << three.err.toStdString();
    EXPECT_EQ(three.err, "hakorune make: --three does not use --first, --second; the sheet is "
                         "made without them\n");
    EXPECT_TRUE(IsWholePdf(Contents(pdf)));
    const Outcome grid = Hakorune({"make", "--grid", "10", "--first", "0..9", "--second", "0..9",
                                   "--answer", "0..18", "--blank", "first", "--seed", "1", "-o",
                                   dir.filePath("grid.pdf")});
    EXPECT_EQ(grid.exitCode, 2);
    EXPECT_TRUE(grid.err.contains("--grid and --blank exclude each other")) << grid.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("grid.pdf")));
}

}  // namespace
}  // namespace hakorune
