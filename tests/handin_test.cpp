// せんせいに みせる: a practice's record for the teacher, written for a QR code and read back;
// its refusals; its sizes; the teacher's marks against the pupil's; damaged texts refused; the
// QR symbol.
#include "handin/handin_record.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "address/practice_link.h"
#include "address/share_link.h"
#include "handin/handin_qr.h"
#include "practice/practice.h"
#include "texts/outcome_texts.h"

namespace hakorune {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr year_month_day kDate{year{2026}, month{12}, day{18}};

SetOptions LinkSet(std::string_view fragment) {
    const LinkReading link = ReadLink(fragment);
    EXPECT_TRUE(link.set.has_value()) << fragment << ": " << link.refusal;
    return link.set.value_or(SetOptions{});
}

std::string Said(Outcome outcome, const OutcomeFacts& facts = {}) {
    return OutcomeText(outcome, facts, Language::kJapanese);
}

// What the pad of a sheet takes: so many digits, and a minus key or not.
struct Pad {
    std::size_t digits = 1;
    bool minus = false;
};

// How a pupil answers problem i (from 0) whose number is `expected`: the answers, in order,
// and the milliseconds each takes. A practice run marks them by its own rule.
struct Answers {
    std::vector<int32_t> given;
    std::vector<int64_t> ms;
};
using Pupil = Answers (*)(std::size_t i, int32_t expected, Pad pad);

// Right at once, quickly.
Answers Good(std::size_t i, int32_t expected, Pad) {
    return {{expected}, {1200 + 130 * int64_t(i)}};
}
// Every third wrong once, every fifth wrong twice, the times odd.
Answers Mixed(std::size_t i, int32_t expected, Pad) {
    if (i % 5 == 4) return {{expected + 1, -expected - 7}, {9049, 12351}};
    if (i % 3 == 0) return {{expected - 10, expected}, {4444, 555}};
    return {{expected}, {1000 * int64_t(i) + 49}};
}
// The worst the pad lets a pupil do: every problem wrong twice (marking allows no third try),
// with numbers as long as the entry takes (negative where the pad has a minus key), each try
// `minutes` long.
template <int64_t minutes>
Answers Worst(std::size_t i, int32_t expected, Pad pad) {
    int32_t most = 1;
    for (std::size_t d = 0; d < pad.digits; ++d) most *= 10;
    most -= 1;
    const auto unlike = [expected](int32_t v) { return v == expected ? v - 1 : v; };
    const int32_t first = unlike(most - int32_t(i % 3));
    const int32_t second =
        pad.minus ? unlike(-most + int32_t(i % 4)) : unlike(most - 3 - int32_t(i % 4));
    return {{first, second}, {minutes * 60'000 - 49 + 7 * int64_t(i), minutes * 60'000 + 49}};
}
// A sheet's: ten minutes a try. A grid's: a minute a cell's try (both tries of all 100 cells
// take 3 hours 20 minutes).
constexpr Pupil kWorstSheet = Worst<10>;
constexpr Pupil kWorstGrid = Worst<1>;

// The practice of sheet `sheet` of `set`, its first `count` problems answered by `pupil`.
PracticeResult Practise(const SetOptions& set, int32_t sheet, Pupil pupil,
                        std::size_t count = SIZE_MAX) {
    const std::vector<PracticeItem> items = PracticeItemsOfSet(set, sheet);
    EXPECT_FALSE(items.empty());
    const Pad pad{PracticeEntryDigits(items), PracticeTakesMinus(items)};
    PracticeRun run(items);
    for (std::size_t i = 0; i < items.size() && i < count; ++i) {
        const Answers a = pupil(i, items[i].expected, pad);
        for (std::size_t t = 0; t < a.given.size() && run.Current() == i; ++t)
            run.Answer(a.given[t], a.ms[t]);
        // A pupil whose answers run out before marking moves on gives the right one.
        if (run.Current() == i) run.Answer(items[i].expected, 100);
    }
    return run.Result();
}

HandinRecord Made(const SetOptions& set, int32_t sheet, const PracticeResult& result,
                  std::string classCode = "1-2", int32_t pupil = 17) {
    const HandinMaking made = HandinOf(set, sheet, result, std::move(classCode), pupil, kDate);
    EXPECT_TRUE(made.record.has_value()) << made.refusal;
    return made.record.value_or(HandinRecord{});
}

std::string Written(const HandinRecord& record) {
    const HandinWriting written = WriteHandin(record);
    EXPECT_EQ(written.refusal, "");
    return written.text;
}

// ---- The pieces ----

TEST(HandinBase45, ReadsAndWritesTheExamplesOfRfc9285AndRefusesWhatItCannotBe) {
    const auto bytes = [](std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    const struct {
        std::string_view bytes;
        std::string_view text;
    } cases[] = {{"AB", "BB8"},
                 {"Hello!!", "%69 VD92EX0"},
                 {"base-45", "UJCLQE7W581"},
                 {"ietf!", "QED8WEX0"},
                 {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base45Encode(bytes(c.bytes)), c.text);
        Base45Fault fault = Base45Fault::kCharacter;
        char character = 0;
        EXPECT_EQ(Base45Decode(c.text, fault, character), bytes(c.bytes)) << c.text;
        EXPECT_EQ(fault, Base45Fault::kNone);
    }
    // Every pair of bytes, and every last byte alone, there and back.
    for (uint32_t n = 0; n < 65536; ++n) {
        const std::vector<uint8_t> pair{uint8_t(n >> 8), uint8_t(n)};
        const std::vector<uint8_t> one{uint8_t(n >> 8)};
        Base45Fault fault;
        char character;
        ASSERT_EQ(Base45Decode(Base45Encode(pair), fault, character), pair);
        ASSERT_EQ(Base45Decode(Base45Encode(one), fault, character), one);
    }
    const struct {
        std::string_view text;
        Base45Fault fault;
    } refused[] = {{"GGW", Base45Fault::kValue},    // 65536
                   {"BB8:V", Base45Fault::kValue},  // 256 in a last pair
                   {"BB8B", Base45Fault::kShort},
                   {"BB8b8", Base45Fault::kCharacter}};
    for (const auto& c : refused) {
        Base45Fault fault = Base45Fault::kNone;
        char character = 0;
        EXPECT_FALSE(Base45Decode(c.text, fault, character).has_value()) << c.text;
        EXPECT_EQ(fault, c.fault) << c.text;
        if (c.fault == Base45Fault::kCharacter) {
            EXPECT_EQ(character, 'b');
        }
    }
}

TEST(HandinCrc32, GivesTheCheckValueOfIsoHdlc) {
    const std::string_view check = "123456789";
    EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(check.data()), check.size()), 0xCBF43926u);
    EXPECT_EQ(Crc32(nullptr, 0), 0u);
}

// The settings' words keep what the set reads to, and leave out what the address reads the
// same without.
TEST(HandinWords, KeepTheSetAndLeaveOutWhatGoesWithoutSaying) {
    for (const char* fragment :
         {"add&first=1..9&second=1..9&answer=2..10&problems=10&seed=7",
          "sub&first=100..999&second=100..999&answer=-899..899&carry=all&number=99&sheets=40&seed="
          "18446744073709551615",
          "add&first=1..9&second=1..9&answer=2..18&blank=mixed&score&large&seed=17",
          "sub&three=sub-sub&first=10..20&second=1..9&answer=0..9&seed=5",
          "add&first=0..9&second=0..9&answer=0..18&grid=5&sheets=3&seed=3"}) {
        const SetOptions set = LinkSet(fragment);
        const std::string words = HandinWordsOf(set);
        EXPECT_EQ(words.find("seed="), std::string::npos) << words;
        EXPECT_EQ(LinkSet(words + "&seed=" + std::to_string(*set.seed)), set) << words;
        EXPECT_LT(words.size(), PracticeAddressOf(set).size()) << words;
    }
    EXPECT_EQ(HandinWordsOf(LinkSet("add&first=1..9&second=1..9&answer=2..10&problems=20&seed=7")),
              "first=1..9&second=1..9&answer=2..10");
}

// ---- Round trips, and the teacher's marks against the pupil's ----

struct Practised {
    const char* fragment;
    int32_t sheet;
    Pupil pupil;
    std::size_t count;
};
const Practised kPractised[] = {
    {"add&first=1..9&second=1..9&answer=2..10&problems=10&seed=7", 0, Good, SIZE_MAX},
    {"add&first=1..9&second=1..9&answer=2..10&problems=10&seed=7", 0, Mixed, SIZE_MAX},
    // □ problems: at the first number, and mixed places.
    {"sub&first=10..18&second=1..9&answer=1..9&blank=first&seed=12", 0, Mixed, SIZE_MAX},
    {"add&first=1..9&second=1..9&answer=2..18&blank=mixed&score&sheets=3&seed=17", 2, Mixed,
     SIZE_MAX},
    // Three numbers.
    {"sub&three=sub-sub&first=10..20&second=1..9&answer=0..9&seed=5", 0, Mixed, SIZE_MAX},
    {"add&three=add-add&first=1..5&second=1..5&answer=3..12&problems=10&seed=9", 0, Good, SIZE_MAX},
    // 3-digit numbers and negative answers, the largest seed, the last sheet of 40.
    {"sub&first=100..999&second=100..999&answer=-899..899&number=99&sheets=40&seed="
     "18446744073709551615",
     39, kWorstSheet, SIZE_MAX},
    // Grids: 百ます and 25ます, with negative cells.
    {"add&first=0..9&second=0..9&answer=0..18&grid=10&sheets=2&seed=3", 1, Mixed, SIZE_MAX},
    {"sub&first=0..9&second=0..9&answer=-9..9&grid=5&seed=41", 0, Mixed, SIZE_MAX},
    // Stopped part of the way, and before the first problem.
    {"add&first=1..9&second=1..9&answer=2..18&seed=8", 0, Mixed, 7},
    {"add&first=0..9&second=0..9&answer=0..18&grid=10&seed=8", 0, Good, 0},
};
// A mixed sheet has no record yet: a record's settings are one address's, and a mixed sheet's
// are its parts'.

TEST(HandinRecord, ReadsBackAsWrittenAndTheTeachersMarksAreThePupils) {
    for (const Practised& c : kPractised) {
        SCOPED_TRACE(c.fragment);
        const SetOptions set = LinkSet(c.fragment);
        const PracticeResult result = Practise(set, c.sheet, c.pupil, c.count);
        const HandinRecord record = Made(set, c.sheet, result, "sakura1-2", 35);
        EXPECT_EQ(record.classCode, "SAKURA1-2");
        const std::string text = Written(record);
        const HandinReading read = ReadHandin(text);
        ASSERT_TRUE(read.record.has_value()) << read.refusal;
        EXPECT_EQ(read.refusal, "");
        EXPECT_EQ(*read.record, record);

        const HandinMarks marks = MarkHandin(*read.record);
        ASSERT_EQ(marks.refusal, "");
        ASSERT_EQ(marks.done.size(), result.answered.size());
        for (std::size_t i = 0; i < marks.done.size(); ++i) {
            const AnsweredItem& teacher = marks.done[i];
            const AnsweredItem& pupil = result.answered[i];
            EXPECT_EQ(teacher.item, pupil.item) << i;
            EXPECT_EQ(teacher.answers, pupil.answers) << i;
            EXPECT_EQ(teacher.right, pupil.right) << i;
            // To the nearest tenth of a second.
            EXPECT_LE(std::abs(teacher.ms - pupil.ms), 50) << i;
            EXPECT_EQ(teacher.ms % 100, 0) << i;
        }
        const std::vector<PracticeItem> items = PracticeItemsOfSet(set, c.sheet);
        EXPECT_EQ(marks.notDone, std::vector<PracticeItem>(
                                     items.begin() + long(result.answered.size()), items.end()));
    }
}

// Marking is the teacher's: a record whose answers were all called right on the pupil's device
// (there is no such field) gets the marks its answers earn on the sheet drawn again.
TEST(HandinRecord, TheTeacherMarksTheAnswersNotTheDevice) {
    const SetOptions set = LinkSet("add&first=1..9&second=1..9&answer=2..10&problems=10&seed=7");
    HandinRecord record = Made(set, 0, Practise(set, 0, Good));
    const std::vector<PracticeItem> items = PracticeItemsOfSet(set, 0);
    // The pupil's device had other problems: answers right for it, wrong twice for this sheet.
    record.problems[3].tries = {items[3].expected + 1, items[3].expected + 2};
    record.problems[4].tries = {items[4].expected + 1, items[4].expected};
    const HandinReading read = ReadHandin(Written(record));
    ASSERT_TRUE(read.record.has_value()) << read.refusal;
    const HandinMarks marks = MarkHandin(*read.record);
    ASSERT_EQ(marks.refusal, "");
    ASSERT_EQ(marks.done.size(), 10u);
    EXPECT_FALSE(marks.done[3].right);
    EXPECT_TRUE(marks.done[4].right);
    int32_t right = 0;
    for (const AnsweredItem& a : marks.done) right += a.right ? 1 : 0;
    EXPECT_EQ(right, 9);
}

// What the teacher's marking refuses: tries its rule never gives, a sheet the settings do not
// draw, more problems than the sheet's.
TEST(HandinRecord, MarkingRefusesWhatPracticeCannotHaveGiven) {
    const SetOptions set =
        LinkSet("add&first=1..9&second=1..9&answer=2..10&problems=10&sheets=2&seed=7");
    const HandinRecord good = Made(set, 0, Practise(set, 0, Good));
    const int32_t right = PracticeItemsOfSet(set, 0)[2].expected;
    const struct {
        const char* what;
        void (*change)(HandinRecord&, int32_t right);
        std::string refusal;
    } cases[] = {
        {"a try after a right one",
         [](HandinRecord& r, int32_t a) {
             r.problems[2].tries = {a, a};
         },
         Said(Outcome::kHandinTriesDisagree, {.number = 3})},
        {"one wrong try, then the next problem",
         [](HandinRecord& r, int32_t a) { r.problems[2].tries = {a + 1}; },
         Said(Outcome::kHandinTriesDisagree, {.number = 3})},
        {"three tries",
         [](HandinRecord& r, int32_t a) {
             r.problems[2].tries = {a + 1, a + 2, a};
         },
         Said(Outcome::kHandinTriesDisagree, {.number = 3})},
        {"a sheet past the set's", [](HandinRecord& r, int32_t) { r.sheet = 2; },
         Said(Outcome::kHandinNoSheet, {.number = 3})},
        {"eleven problems on a sheet of ten",
         [](HandinRecord& r, int32_t) { r.problems.push_back(r.problems.back()); },
         Said(Outcome::kHandinTooMany, {.perSheet = 10, .number = 11})},
    };
    for (const auto& c : cases) {
        HandinRecord record = good;
        c.change(record, right);
        const HandinReading read = ReadHandin(Written(record));
        ASSERT_TRUE(read.record.has_value()) << c.what << ": " << read.refusal;
        const HandinMarks marks = MarkHandin(*read.record);
        EXPECT_EQ(marks.refusal, c.refusal) << c.what;
        EXPECT_TRUE(marks.done.empty()) << c.what;
    }
}

// ---- What is refused ----

TEST(HandinRecord, MakingAndWritingRefuseWhatARecordCannotHoldNamingIt) {
    const SetOptions set = LinkSet("add&first=1..9&second=1..9&answer=2..10&problems=10&seed=7");
    const PracticeResult result = Practise(set, 0, Mixed);
    const struct {
        std::string classCode;
        int32_t pupil;
        year_month_day date;
        std::string refusal;
    } cases[] = {
        {"", 1, kDate, Said(Outcome::kHandinClassCode, {.number = 10, .text = ""})},
        {"ABCDEFGHIJK", 1, kDate,
         Said(Outcome::kHandinClassCode, {.number = 10, .text = "ABCDEFGHIJK"})},
        {"1年2組", 1, kDate, Said(Outcome::kHandinClassCode, {.number = 10, .text = "1年2組"})},
        {"1 2", 1, kDate, Said(Outcome::kHandinClassCode, {.number = 10, .text = "1 2"})},
        {"1-2", 0, kDate, Said(Outcome::kHandinPupil, {.number = 0})},
        {"1-2", 100, kDate, Said(Outcome::kHandinPupil, {.number = 100})},
        {"1-2", 5, year_month_day{year{1969}, month{12}, day{31}},
         Said(Outcome::kHandinDate, {.text = "1969-12-31", .other = "2149-06-06"})},
        {"1-2", 5, year_month_day{year{2149}, month{6}, day{7}},
         Said(Outcome::kHandinDate, {.text = "2149-06-07", .other = "2149-06-06"})},
        {"1-2", 5, year_month_day{year{2026}, month{2}, day{30}},
         Said(Outcome::kHandinDate, {.text = "2026-02-30", .other = "2149-06-06"})},
    };
    for (const auto& c : cases) {
        const HandinMaking made = HandinOf(set, 0, result, c.classCode, c.pupil, c.date);
        EXPECT_FALSE(made.record.has_value()) << c.refusal;
        EXPECT_EQ(made.refusal, c.refusal);
        HandinRecord record = Made(set, 0, result);
        record.classCode = c.classCode;
        record.pupil = c.pupil;
        record.date = c.date;
        const HandinWriting written = WriteHandin(record);
        EXPECT_EQ(written.text, "");
        EXPECT_EQ(written.refusal, c.refusal);
    }
    // The first and last of everything a record holds are written.
    for (const auto& [code, pupil, date] :
         {std::tuple{"0", 1, year_month_day{year{1970}, month{1}, day{1}}},
          std::tuple{"ZZZZZZZZZ-", 99, year_month_day{year{2149}, month{6}, day{6}}}}) {
        const HandinRecord record = Made(set, 0, result);
        HandinRecord edge = record;
        edge.classCode = code;
        edge.pupil = pupil;
        edge.date = date;
        const HandinReading read = ReadHandin(Written(edge));
        ASSERT_TRUE(read.record.has_value()) << read.refusal;
        EXPECT_EQ(*read.record, edge);
    }

    SetOptions unseeded = set;
    unseeded.seed.reset();
    EXPECT_EQ(HandinOf(unseeded, 0, result, "1-2", 5, kDate).refusal, Said(Outcome::kHandinNoSeed));
    HandinRecord noTry = Made(set, 0, result);
    noTry.problems[6].tries.clear();
    EXPECT_EQ(WriteHandin(noTry).refusal, Said(Outcome::kHandinNoTry, {.number = 7}));

    // A practice of the wrong problems again, or of another sheet, is not the sheet's.
    PracticeRun retry(RetryItems(result, true));
    while (!retry.Done()) retry.Answer(retry.CurrentItem().expected, 900);
    EXPECT_EQ(HandinOf(set, 0, retry.Result(), "1-2", 5, kDate).refusal,
              Said(Outcome::kHandinNotTheSheet));
    const SetOptions two =
        LinkSet("add&first=1..9&second=1..9&answer=2..10&problems=10&sheets=2&seed=7");
    EXPECT_EQ(HandinOf(two, 1, Practise(two, 0, Good), "1-2", 5, kDate).refusal,
              Said(Outcome::kHandinNotTheSheet));
}

// A record laid out by hand as handin_record.h tells it, so that the reader is held to the
// layout and not only to its own writer: the version, the class code "1A", 出席番号 5, the date,
// sheet 0, the seed 7, the words, no problem, the checksum.
class Layout {
public:
    void Put(uint64_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) bits_.push_back((value >> i) & 1);
    }
    void Golomb(uint64_t v, int k) {
        const uint64_t w = v + (uint64_t{1} << k);
        const int n = std::bit_width(w);
        Put(0, n - 1 - k);
        Put(w, n);
    }
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> bytes((bits_.size() + 7) / 8);
        for (std::size_t i = 0; i < bits_.size(); ++i) {
            if (bits_[i]) bytes[i / 8] |= uint8_t(0x80 >> (i % 8));
        }
        return bytes;
    }

private:
    std::vector<bool> bits_;
};

std::string ByHand(int version, std::string_view words) {
    constexpr std::string_view kWords = "abcdefghijklmnopqrstuvwxyz0123456789&=.-";
    Layout out;
    out.Put(uint64_t(version), 8);
    out.Put(2, 4);
    out.Put(1, 6);   // '1'
    out.Put(10, 6);  // 'A'
    out.Put(5, 7);
    out.Put(20'805, 16);  // 2026-12-18
    out.Golomb(0, 0);
    out.Put(3, 7);
    out.Put(7, 3);
    out.Golomb(words.size(), 6);
    for (std::size_t i = 0; i < words.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, words.size() - i);
        uint64_t group = 0;
        for (std::size_t k = 0; k < n; ++k) group = group * 40 + kWords.find(words[i + k]);
        out.Put(group, n == 3 ? 16 : n == 2 ? 11 : 6);
    }
    out.Golomb(0, 5);
    std::vector<uint8_t> bytes = out.Bytes();
    const uint32_t crc = Crc32(bytes.data(), bytes.size());
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(crc >> shift));
    return Base45Encode(bytes);
}

TEST(HandinRecord, ReadsARecordLaidOutByHand) {
    const HandinReading read = ReadHandin(ByHand(1, "sub&first=10..18&second=1..9&answer=1..9"));
    ASSERT_TRUE(read.record.has_value()) << read.refusal;
    EXPECT_EQ(read.record->classCode, "1A");
    EXPECT_EQ(read.record->pupil, 5);
    EXPECT_EQ(read.record->date, kDate);
    EXPECT_EQ(read.record->sheet, 0);
    EXPECT_EQ(read.record->set, LinkSet("sub&first=10..18&second=1..9&answer=1..9&seed=7"));
    EXPECT_TRUE(read.record->problems.empty());
}

TEST(HandinRecord, ReadingRefusesInWordsWhatItCannotRead) {
    const SetOptions set = LinkSet("add&first=1..9&second=1..9&answer=2..10&problems=10&seed=7");
    const HandinRecord record = Made(set, 0, Practise(set, 0, Mixed));
    const std::string good = Written(record);
    Base45Fault fault;
    char character;
    const std::vector<uint8_t> bytes = *Base45Decode(good, fault, character);
    const auto changed = [&bytes](std::size_t at, uint8_t flip) {
        std::vector<uint8_t> b = bytes;
        b[at] ^= flip;
        return Base45Encode(b);
    };
    const auto cut = [&bytes](std::size_t drop) {
        return Base45Encode(std::vector<uint8_t>(bytes.begin(), bytes.end() - long(drop)));
    };
    // Another answer of the same width: the same layout, another checksum, which the old
    // one's bytes replace.
    HandinRecord other = record;
    other.problems[1].tries[0] ^= 1;
    std::string answerChanged = Written(other);
    ASSERT_EQ(answerChanged.size(), good.size());
    answerChanged.replace(answerChanged.size() - 6, 6, good.substr(good.size() - 6));
    ASSERT_NE(answerChanged, good);
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    const std::string more = Base45Encode(longer);
    const struct {
        const char* what;
        std::string text;
        std::string refusal;
    } cases[] = {
        {"version 2", ByHand(2, "add"), Said(Outcome::kHandinOtherVersion, {.number = 2})},
        {"version 0", changed(0, 1), Said(Outcome::kHandinOtherVersion, {.number = 0})},
        {"the checksum's last bit", changed(bytes.size() - 1, 1), Said(Outcome::kHandinDamaged)},
        {"an answer changed, the checksum kept", answerChanged, Said(Outcome::kHandinDamaged)},
        {"a bit of the class code", changed(2, 0x02), Said(Outcome::kHandinDamaged)},
        {"a byte more", more, Said(Outcome::kHandinDamaged)},
        {"the checksum cut", cut(1), Said(Outcome::kHandinCutShort)},
        {"the checksum gone", cut(4), Said(Outcome::kHandinCutShort)},
        {"half", cut(bytes.size() / 2), Said(Outcome::kHandinCutShort)},
        {"one character left alone", good.substr(0, good.size() - 2),
         Said(Outcome::kHandinCutShort)},
        {"nothing", "", Said(Outcome::kHandinCutShort)},
        {"a lower-case letter", "a" + good.substr(1),
         Said(Outcome::kHandinNotBase45, {.text = "a"})},
        {"a line's end", good + "\n", Said(Outcome::kHandinNotBase45, {.text = "\n"})},
        {"a group past two bytes", "GGW" + good.substr(3), Said(Outcome::kHandinDamaged)},
        {"settings that do not read", ByHand(1, "add&carry=some"),
         Said(Outcome::kHandinUnreadSettings, {.text = ReadLink("add&carry=some&seed=7").refusal})},
        {"a mixed sheet's parts", ByHand(1, "part=add"),
         Said(Outcome::kHandinUnreadSettings, {.text = ReadLink("part=add&seed=7").refusal})},
    };
    for (const auto& c : cases) {
        const HandinReading read = ReadHandin(c.text);
        EXPECT_FALSE(read.record.has_value()) << c.what;
        EXPECT_EQ(read.refusal, c.refusal) << c.what;
    }
    ASSERT_TRUE(ReadHandin(good).record.has_value());
}

// Any character changed, any two, a text cut anywhere: refused in words, never read as a
// record, never a crash (the sanitizers watch).
TEST(HandinRecord, DamagedTextsAreRefusedNeverRead) {
    const SetOptions grid = LinkSet("add&first=0..9&second=0..9&answer=0..18&grid=10&seed=3");
    const SetOptions sheet = LinkSet("sub&first=100..999&second=100..999&answer=-899..899&seed=4");
    constexpr std::string_view kBase45 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
    std::mt19937 random(2026);
    for (const std::string& good : {Written(Made(grid, 0, Practise(grid, 0, Mixed))),
                                    Written(Made(sheet, 0, Practise(sheet, 0, kWorstSheet)))}) {
        int refused = 0;
        for (int trial = 0; trial < 3000; ++trial) {
            std::string text = good;
            const int changes = 1 + trial % 2;
            for (int k = 0; k < changes; ++k) {
                const std::size_t at = random() % text.size();
                // Mostly base45's own characters, sometimes any byte.
                const char c =
                    trial % 7 == 0 ? char(random() % 256) : kBase45[random() % kBase45.size()];
                text[at] = c;
            }
            if (text == good) continue;
            const HandinReading read = ReadHandin(text);
            ASSERT_FALSE(read.record.has_value()) << text;
            ASSERT_NE(read.refusal, "");
            ++refused;
        }
        EXPECT_GT(refused, 2900);
        for (std::size_t size = 0; size < good.size(); ++size) {
            const HandinReading read = ReadHandin(good.substr(0, size));
            ASSERT_FALSE(read.record.has_value()) << size;
            ASSERT_NE(read.refusal, "");
        }
    }
}

// ---- Sizes ----

// The most a QR code of the page must hold: a sheet of 20 within 300 characters, a 百ます grid
// within 700, for the worst a pupil can do: every problem wrong twice, answers as long as the
// entry takes (3 digits, negative where the sheet has negative answers), minutes on each, the
// longest class code and settings words, the largest seed.
TEST(HandinRecord, TheWorstPracticesFitTheirQrCodes) {
    const struct {
        const char* fragment;
        int32_t sheet;
        Pupil pupil;
        std::size_t most;
    } cases[] = {
        {"sub&first=100..999&second=100..999&answer=-899..899&carry=all&number=99&sheets=40"
         "&seed=18446744073709551615&blank=mixed&score&large",
         39, kWorstSheet, 300},
        {"add&three=add-add&number=99&sheets=40&seed=18446744073709551615&large", 39, kWorstSheet,
         300},
        {"add&first=1..9&second=1..9&answer=2..18&seed=7", 0, Good, 300},
        {"add&first=100..199&second=100..199&answer=200..398&grid=10&number=99&sheets=40"
         "&seed=18446744073709551615&large",
         39, kWorstGrid, 700},
        {"sub&first=0..99&second=0..99&answer=-99..99&grid=10&number=99&sheets=40"
         "&seed=18446744073709551615",
         39, kWorstGrid, 700},
        {"add&first=0..9&second=0..9&answer=0..18&grid=10&seed=18446744073709551615", 0, Mixed,
         700},
    };
    for (const auto& c : cases) {
        const SetOptions set = LinkSet(c.fragment);
        const HandinRecord record =
            Made(set, c.sheet, Practise(set, c.sheet, c.pupil), "ABCDEFGHI-", 99);
        const std::string text = Written(record);
        std::cout << "[ size ] " << text.size() << " characters, " << record.problems.size()
                  << " problems: " << c.fragment << '\n';
        EXPECT_LE(text.size(), c.most) << c.fragment;
        ASSERT_EQ(ReadHandin(text).record, record);
    }
    // One clock that jumped (the longest time a practice keeps) costs that problem alone.
    const SetOptions set = LinkSet("add&first=1..9&second=1..9&answer=2..18&seed=7");
    HandinRecord record = Made(set, 0, Practise(set, 0, Mixed));
    const std::size_t before = Written(record).size();
    record.problems[5].tenths = 2 * kMaxAnswerMs / 100;
    const std::string jumped = Written(record);
    EXPECT_LE(jumped.size(), before + 15);
    EXPECT_EQ(ReadHandin(jumped).record, record);
}

// ---- The QR symbol ----

bool FinderAt(const std::vector<std::vector<bool>>& m, std::size_t top, std::size_t left) {
    for (std::size_t y = 0; y < 7; ++y) {
        for (std::size_t x = 0; x < 7; ++x) {
            const bool ring = y == 0 || y == 6 || x == 0 || x == 6;
            const bool core = y >= 2 && y <= 4 && x >= 2 && x <= 4;
            if (m[top + y][left + x] != (ring || core)) return false;
        }
    }
    return true;
}

TEST(HandinQr, TheSymbolHoldsTheRecordInAlphanumericModeAtLevelM) {
    // At M in alphanumeric mode: a 百ます grid's worst record (504 characters) takes version 14
    // (73 modules), the most a record may be (700) version 17 (85); in byte mode, or at Q,
    // they would take more.
    const SetOptions grid = LinkSet(
        "add&first=100..199&second=100..199&answer=200..398&grid=10&number=99&sheets=40"
        "&seed=18446744073709551615&large");
    const std::string worst =
        Written(Made(grid, 39, Practise(grid, 39, kWorstGrid), "ABCDEFGHI-", 99));
    const std::string small = Written(Made(grid, 0, Practise(grid, 0, Good, 3)));
    const struct {
        std::string text;
        std::size_t most;
    } cases[] = {{worst, 73}, {std::string(700, 'A'), 85}, {small, 41}, {"HAKORUNE", 21}};
    for (const auto& c : cases) {
        const std::vector<std::vector<bool>> m = HandinQrModules(c.text);
        ASSERT_FALSE(m.empty()) << c.text;
        const std::size_t size = m.size();
        EXPECT_EQ((size - 17) % 4, 0u);
        EXPECT_LE(size, c.most) << c.text.size() << " characters";
        for (const auto& row : m) ASSERT_EQ(row.size(), size);
        // Rows from the top: the finders at the top left, top right and bottom left only.
        EXPECT_TRUE(FinderAt(m, 0, 0));
        EXPECT_TRUE(FinderAt(m, 0, size - 7));
        EXPECT_TRUE(FinderAt(m, size - 7, 0));
        EXPECT_FALSE(FinderAt(m, size - 7, size - 7));
        EXPECT_EQ(HandinQrModules(c.text), m);
    }
    // The level in the format bits beside the top-left finder (bits 14 and 13 at columns 0 and
    // 1 of row 8, under the format mask 101010000010010): M is 00, L 01, H 10, Q 11. The
    // library may raise M where the version has room, never lower it to L.
    const std::vector<std::vector<bool>> m = HandinQrModules(worst);
    const int level = (m[8][0] ? 0 : 2) + (m[8][1] ? 1 : 0);
    std::cout << "[ qr ] " << worst.size() << " characters: " << m.size() << " modules, level bits "
              << level << '\n';
    EXPECT_NE(level, 1);
    EXPECT_TRUE(HandinQrModules("lower case").empty());
    EXPECT_TRUE(HandinQrModules(std::string(5000, 'A')).empty());
}

}  // namespace
}  // namespace hakorune
