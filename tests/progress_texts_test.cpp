// The まとめて作る dialog's progress: its line and its bar from one reading.
#include <gtest/gtest.h>

#include "texts/progress_texts.h"

namespace hakorune {
namespace {

TEST(ProgressLine, TheLineTellsWhatTheBarShows) {
    const struct {
        const char* name;
        ProgressLine got;
        ProgressLine expected;
    } cases[] = {
        {"pages into a PDF", PagesDrawnProgress(8376, 19998, false),
         {"ページを作っています 8376／19998", 8376, 19998}},
        {"pages for a printer, which the sending follows", PagesDrawnProgress(8376, 19998, true),
         {"ページを作っています 8376／19998（このあとプリンターに送ります）", 8376, 19998}},
        {"none drawn yet", PagesDrawnProgress(0, 2, true),
         {"ページを作っています 0／2（このあとプリンターに送ります）", 0, 2}},
        // The page: its pages made, then put in the page, each step filling the bar.
        {"the page's pages made", PagesShownProgress(812, 2000),
         {"ページを作っています 812／2000", 812, 2000}},
        {"all made", PagesShownProgress(2000, 2000), {"ページを作っています 2000／2000", 2000, 2000}},
        {"then put in the page", PagesShownProgress(2812, 2000),
         {"ページをならべています 812／2000", 812, 2000}},
        {"all of it in the page", PagesShownProgress(4000, 2000),
         {"ページをならべています 2000／2000", 2000, 2000}},
        {"the job sent in whole percent", JobSentProgress(1999, 10000),
         {"プリンターに送っています 19％", 19, 100}},
        {"all of it", JobSentProgress(10000, 10000), {"プリンターに送っています 100％", 100, 100}},
        // 2^40 bytes of 2^41: a job larger than 32 bits' worth still reads in percent.
        {"a very large job", JobSentProgress(int64_t{1} << 40, int64_t{1} << 41),
         {"プリンターに送っています 50％", 50, 100}},
        {"an empty job is sent at once", JobSentProgress(0, 0),
         {"プリンターに送っています 100％", 100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got.text, c.expected.text);
        EXPECT_EQ(c.got.value, c.expected.value);
        EXPECT_EQ(c.got.maximum, c.expected.maximum);
    }
}

}  // namespace
}  // namespace hakorune
