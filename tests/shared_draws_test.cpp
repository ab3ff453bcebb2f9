// The sheets that addresses already shared give: a seed's sheets never change once shared. Each
// address below is read as the page reads it and its set drawn as the page, the command line
// and the practice screen draw it (the set's pages, sheet by sheet); the first sheet is pinned
// in words and every sheet, its blanks and its parts by a digest. Mixed sheets part after part
// and shuffled, parts that could draw the same problem, grids (row heads and column heads),
// and large print, which changes the layout only. The values were recorded from the build
// before the page's wording and large print of mixed sheets were put in order, and must stay.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "address/share_link.h"
#include "base/convert.h"
#include "base/random.h"
#include "model/blank.h"
#include "model/class_set.h"
#include "model/grid.h"
#include "model/mixed.h"
#include "model/worksheet.h"
#include "practice/practice.h"
#include "practice/practice_record.h"
#include "practice/weak_sheet.h"
#include "sheet/class_set_pages.h"

namespace hakorune {
namespace {

// FNV-1a over 32-bit words, as tests/draw_history_test.cpp digests its sheets.
class Digest {
public:
    void Add(int32_t word) {
        for (int k = 0; k < 4; ++k) {
            hash_ ^= (static_cast<uint32_t>(word) >> (8 * k)) & 0xFF;
            hash_ *= 0x100000001B3ULL;
        }
    }
    void Add(const TProblem& p) {
        Add(p.First);
        Add(p.Second);
        Add(p.Third);
        Add(p.Answer);
    }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xCBF29CE484222325ULL;
};

// A sheet in words: a grid as its heads ("rows 3 1 …; columns 7 0 …"), problems as
// "2+5 9-3=_ …" with the blank's place marked ("_+4", "3+_", "=_" for a mixed sheet's answer
// box), a mixed sheet's problems led by their part ("1:2+5").
std::string Words(const Worksheet& sheet) {
    std::string out;
    if (IsGrid(sheet)) {
        std::string rows = "rows";
        std::string columns = "columns";
        for (int32_t k = 1; k <= sheet.GridSize; ++k) {
            rows += " " + IntToStr(sheet.Problems[k].First);
            columns += " " + IntToStr(sheet.Problems[k].Second);
        }
        return rows + "; " + columns;
    }
    for (int32_t slot = 1; slot <= sheet.ProblemCount; ++slot) {
        const Settings& s = SlotSettings(sheet, slot);
        const TProblem& p = sheet.Problems[slot];
        const int32_t blank = BlankOf(sheet, slot);
        std::string line = sheet.PartCount > 0
                               ? IntToStr(sheet.SlotParts[static_cast<std::size_t>(slot - 1)] + 1) + ":"
                               : std::string();
        line += blank == kBlankAtFirst ? "_" : IntToStr(p.First);
        if (s.ThreeTermMode == 1) {
            line += (s.ThreeTermKind == kAddAdd ? "+" : "-") + IntToStr(p.Second);
            line += (s.ThreeTermKind == kSubSub ? "-" : "+") + IntToStr(p.Third);
        } else {
            line += (s.Operation == kSubtraction ? "-" : "+");
            line += blank == kBlankAtSecond ? "_" : IntToStr(p.Second);
        }
        if (blank == kBlankAtFirst || blank == kBlankAtSecond) line += "=" + IntToStr(p.Answer);
        out += (slot == 1 ? "" : " ") + line;
    }
    return out;
}

struct Drawn {
    std::string first;  // the first sheet in words
    uint64_t digest = 0;
};

// Every sheet of the address's set as the set's pages hold it, and for a set of one setting
// the practice screen's items of its first and last sheets.
Drawn DrawAddress(const std::string& fragment) {
    std::vector<Worksheet> sheets;
    Digest d;
    if (IsMixedLink(fragment)) {
        const MixedLinkReading link = ReadMixedLink(fragment);
        EXPECT_TRUE(link.set) << fragment << ": " << link.refusal;
        if (!link.set) return {};
        Mt64Random random(*link.set->seed);
        const MixedClassSet set = DrawMixedClassSet(link.set->settings, link.set->sheets, random);
        const ClassSetPages pages(link.set->settings, set, link.set->settings.ProblemNumber,
                                  link.set->answers);
        for (int32_t i = 0; i < link.set->sheets; ++i) sheets.push_back(pages.SheetAt(i));
        for (int32_t shortBy : set.shortBy) d.Add(shortBy);
    } else {
        const LinkReading link = ReadLink(fragment);
        EXPECT_TRUE(link.set) << fragment << ": " << link.refusal;
        if (!link.set) return {};
        Mt64Random random(*link.set->seed);
        const Settings& s = link.set->settings;
        const ClassSet set = DrawClassSet(s, s.ProblemCount, link.set->sheets, random);
        const ClassSetPages pages(s, set, s.ProblemNumber, link.set->answers);
        for (int32_t i = 0; i < link.set->sheets; ++i) sheets.push_back(pages.SheetAt(i));
        for (int32_t i : {0, link.set->sheets - 1}) {
            for (const PracticeItem& item : PracticeItemsOfSet(*link.set, i)) {
                d.Add(item.problem);
                d.Add(item.blank);
                d.Add(item.expected);
                d.Add(item.row);
                d.Add(item.column);
            }
        }
    }
    for (const Worksheet& sheet : sheets) {
        d.Add(sheet.ProblemNumber);
        d.Add(sheet.ProblemCount);
        d.Add(sheet.PartCount);
        for (int32_t slot = 1; slot <= sheet.ProblemCount; ++slot) {
            d.Add(sheet.Problems[slot]);
            d.Add(BlankOf(sheet, slot));
            d.Add(sheet.SlotParts[static_cast<std::size_t>(slot - 1)]);
        }
    }
    return {sheets.empty() ? std::string() : Words(sheets.front()), d.value()};
}

struct Pinned {
    const char* name;
    std::string address;
    const char* first;
    uint64_t digest;
};

// clang-format off
const std::vector<Pinned>& PinnedAddresses() {
    static const std::vector<Pinned> pinned{
        {"within ten, 20 problems",
         "add&first=1..9&second=1..9&answer=2..10&carry=mixed&problems=20&number=5&sheets=3&answers=end&seed=7",
         "5+4 8+1 1+8 7+2 2+1 1+3 6+4 7+3 3+1 5+5 6+2 5+2 4+2 3+6 7+1 4+1 9+1 2+8 1+6 2+4", 0xcd1e9699c3f58c1aULL},
        {"within ten, large print",
         "add&first=1..9&second=1..9&answer=2..10&carry=mixed&problems=20&number=5&sheets=3&answers=end&seed=7&large",
         "5+4 8+1 1+8 7+2 2+1 1+3 6+4 7+3 3+1 5+5 6+2 5+2 4+2 3+6 7+1 4+1 9+1 2+8 1+6 2+4", 0xcd1e9699c3f58c1aULL},
        {"borrowing, mixed blanks, score box, large print",
         "sub&first=11..18&second=2..9&answer=2..9&carry=all&problems=20&number=1&sheets=2&answers=after&seed=2026&blank=mixed&score&large",
         "12-_=6 14-_=7 13-7 _-8=7 12-7 15-_=9 12-9 17-8 _-9=6 12-_=7 _-5=9 13-9 13-_=5 _-2=9 11-8 12-_=9 _-4=9 _-9=7 14-8 _-7=8", 0x631976b7ebb42249ULL},
        {"blank first, 10 problems",
         "add&first=1..9&second=1..9&answer=2..10&carry=none&problems=10&number=3&sheets=4&answers=none&seed=17&blank=first",
         "_+5=9 _+2=3 _+1=2 _+3=4 _+2=5 _+2=7 _+8=9 _+6=8 _+5=6 _+2=8", 0x60d529cf72006047ULL},
        {"three numbers a-b+c",
         "add&first=0..9&second=0..9&answer=0..18&three=sub-add&problems=20&number=1&sheets=2&answers=end&seed=42",
         "10-4+2 9-7+5 3-1+1 6-5+1 10-8+4 6-3+2 9-6+4 8-6+2 8-1+1 8-6+5 5-4+2 9-5+4 10-1+1 9-8+3 10-7+2 10-9+2 10-5+3 9-4+1 6-5+4 7-3+1", 0xe9638c20a610d1bbULL},
        {"grid 10, addition",
         "add&first=0..9&second=0..9&answer=0..18&grid=10&number=1&sheets=3&answers=end&seed=7",
         "rows 7 9 1 8 0 2 5 3 6 4; columns 8 6 2 1 7 5 3 0 9 4", 0xb5f782c40fb46fafULL},
        {"grid 5, subtraction, large print",
         "sub&first=10..19&second=0..9&answer=1..19&grid=5&number=2&sheets=2&answers=after&seed=99&large",
         "rows 14 19 16 11 17; columns 2 3 8 4 5", 0x19346fc6c372b254ULL},
        {"mixed, part after part",
         "order=parts&number=5&sheets=3&answers=end&seed=7&part=add;first=1..9;second=1..9;answer=2..10;carry=mixed;problems=10&part=sub;first=11..18;second=2..9;answer=2..9;carry=all;problems=10",
         "1:5+4 1:8+1 1:1+8 1:7+2 1:2+1 1:1+3 1:6+4 1:7+3 1:3+1 1:5+5 2:13-7 2:11-3 2:12-6 2:15-6 2:13-6 2:16-9 2:11-5 2:13-4 2:12-7 2:16-7", 0x50900e0c39fb8293ULL},
        {"mixed, shuffled, blanks and three numbers, score box",
         "order=mixed&number=1&sheets=3&answers=after&seed=2026&score&part=add;first=1..9;second=1..9;answer=2..10;carry=none;problems=8;blank=mixed&part=sub;first=2..10;second=1..9;answer=1..9;problems=6;blank=second&part=add;three=add-add;first=0..9;second=0..9;answer=0..18;problems=6",
         "3:3+6+8 1:4+3 1:_+4=6 2:10-_=8 1:2+5 2:5-_=3 3:6+2+1 3:3+4+4 3:5+2+8 2:10-_=5 2:8-_=3 1:5+_=8 1:3+_=7 1:_+7=9 1:5+1 2:7-_=1 2:2-_=1 3:6+2+5 3:5+3+1 1:_+1=8", 0x9085b1020f655025ULL},
        {"mixed, parts that share their problems",
         "order=mixed&number=1&sheets=4&answers=none&seed=5&part=add;first=1..5;second=1..5;answer=2..10;problems=10&part=add;first=1..5;second=1..5;answer=2..10;problems=10",
         "1:3+3 2:2+5 2:1+4 1:1+2 2:3+5 1:4+2 1:4+3 1:2+1 2:4+4 1:2+4 1:2+2 2:5+5 2:5+1 1:2+3 2:3+4 2:1+5 1:4+5 2:5+3 1:5+2 2:3+2", 0xf13803e7e22c9f55ULL},
        {"mixed, ten problems, one short part",
         "order=parts&number=9&sheets=2&answers=end&seed=11&part=add;first=1..2;second=1..2;answer=0..9;problems=5&part=sub;first=5..9;second=1..4;answer=1..8;problems=5",
         "1:1+1 1:2+2 1:2+1 1:1+2 2:9-2 2:8-2 2:7-4 2:5-1 2:7-1", 0x5976a00eb9d52407ULL},
    };
    return pinned;
}
// clang-format on

TEST(SharedDraws, EveryAddressSharedDrawsItsSheetsAsBefore) {
    std::string table;
    bool same = true;
    for (const Pinned& p : PinnedAddresses()) {
        const Drawn now = DrawAddress(p.address);
        EXPECT_EQ(now.first, p.first) << p.name << ": the first sheet";
        EXPECT_EQ(now.digest, p.digest) << p.name << ": the set";
        same = same && now.first == p.first && now.digest == p.digest;
        char digest[32];
        std::snprintf(digest, sizeof digest, "0x%016llxULL", static_cast<unsigned long long>(now.digest));
        table += "        {\"" + std::string(p.name) + "\",\n         \"" + p.address +
                 "\",\n         \"" + now.first + "\", " + digest + "},\n";
    }
    // The table as this build draws it, to record it again after a deliberate change.
    if (!same) std::printf("%s", table.c_str());
}

TEST(SharedDraws, LargePrintDrawsTheSheetsOfTheUsualSize) {
    for (const Pinned& p : PinnedAddresses()) {
        const std::string& address = p.address;
        const std::size_t large = address.find("&large");
        if (large == std::string::npos) continue;
        const std::string usual = address.substr(0, large) + address.substr(large + 6);
        const Drawn a = DrawAddress(address);
        const Drawn b = DrawAddress(usual);
        EXPECT_EQ(a.first, b.first) << p.name;
        EXPECT_EQ(a.digest, b.digest) << p.name;
    }
}

// にがて's sheets: wrong and slow problems of the records, each once, then new ones. Three
// numbers that differ in the third only are two problems; a grid's cells are its heads.
AnsweredItem Answered(const Settings& s, TProblem p, int32_t answer, int64_t ms) {
    AnsweredItem a{.item = PracticeItemOf(s, p, kBlankAtAnswer), .answers = {answer}, .ms = ms};
    a.right = answer == a.item.expected;
    return a;
}

uint64_t WeakDigest(const Settings& s, const std::vector<TProblem>& problems, uint64_t seed) {
    std::vector<AnsweredItem> answered;
    int64_t ms = 700;
    for (const TProblem& p : problems) {
        // Every other problem wrong, the rest right at times that differ.
        const bool wrong = answered.size() % 2 == 0;
        answered.push_back(Answered(s, p, wrong ? -1 : PracticeItemOf(s, p, kBlankAtAnswer).expected, ms));
        ms = ms * 3 % 9001;
    }
    const PracticeRecord record =
        RecordOf(PracticeResult{.answered = answered}, "2026-12-16T10:00:00Z",
                 LinkOf(SetOptions{.settings = s, .sheets = 1, .seed = 3}), "");
    Digest d;
    for (const PracticeItem& item : WeakItems({record, record}, s, seed)) {
        d.Add(item.problem);
        d.Add(item.blank);
        d.Add(item.expected);
    }
    return d.value();
}

TEST(SharedDraws, WeakSheetsDrawAsBefore) {
    Settings plain{.Operation = kAddition, .FirstMin = 0, .FirstMax = 9, .SecondMin = 0,
                   .SecondMax = 9, .AnswerMin = 0, .AnswerMax = 18, .ProblemCount = 10};
    Settings three = plain;
    three.ThreeTermMode = 1;
    three.ThreeTermKind = kAddAdd;
    three.ProblemCount = 20;
    Settings grid = plain;
    grid.GridSize = kGrid5;
    grid.ProblemCount = 20;
    Settings blanks = plain;
    blanks.BlankPlace = kBlankMixed;
    const auto sum = [](int32_t a, int32_t b, int32_t c = 0) {
        return TProblem{.First = a, .Second = b, .Answer = a + b + c, .Third = c};
    };
    struct Case {
        const char* name;
        Settings settings;
        std::vector<TProblem> problems;
        uint64_t digest;
    };
    const std::vector<Case> cases{
        {"plain", plain, {sum(1, 1), sum(2, 3), sum(1, 1), sum(4, 4), sum(9, 0), sum(2, 3)}, 0x4d14139de48fa3bcULL},
        {"three numbers, the third differs", three,
         {sum(1, 2, 3), sum(1, 2, 4), sum(1, 2, 3), sum(5, 0, 1), sum(1, 2, 4), sum(3, 3, 3)}, 0x3dee33fbded61ee7ULL},
        {"grid cells", grid, {sum(1, 2), sum(1, 2), sum(3, 4), sum(0, 9), sum(3, 4)}, 0xd5e0e7b13d0b561dULL},
        {"mixed blanks", blanks, {sum(8, 1), sum(0, 0), sum(8, 1), sum(7, 7)}, 0xbd6b09c4da30d605ULL},
    };
    for (const Case& c : cases) {
        const uint64_t now = WeakDigest(c.settings, c.problems, 21);
        EXPECT_EQ(now, c.digest) << c.name;
        if (now != c.digest) std::printf("%s: 0x%016llxULL\n", c.name, static_cast<unsigned long long>(now));
    }
}

}  // namespace
}  // namespace hakorune
