// The draws a seed gives, kept from the build before whole int32 ranges were drawn over their
// whole width (commit 24c345b): every other range must give, for a seed, exactly the sheets it
// gave then, through the window's generator and through a class set; and the count and the
// index of the space are the same. The digests below were recorded by running this table on
// that build.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/random.h"
#include "model/blank.h"
#include "model/class_set.h"
#include "model/generator.h"
#include "model/problem_space.h"
#include "model/worksheet.h"
#include "support.h"

namespace hakorune {
namespace {

// FNV-1a over 32-bit words.
class Digest {
public:
    // The bytes are taken by shifting, lowest first, not by reading memory, so the digest is the
    // same on little-endian and big-endian machines: 0x01020304 goes in as 04, 03, 02, 01.
    void Add(uint32_t word) {
        for (int k = 0; k < 4; ++k) {
            // The exclusive-or comes before the multiplication, which is what makes this FNV-1a
            // rather than FNV-1; swapping the two lines would change each recorded digest.
            hash_ ^= (word >> (8 * k)) & 0xFF;
            // The product is meant to overflow: unsigned arithmetic keeps it modulo 2^64.
            hash_ *= 0x100000001B3ULL;
        }
    }
    // The cast keeps the value modulo 2^32, so negative numbers are well defined here: -1 is
    // hashed as 0xFFFFFFFF.
    void Add(int32_t word) { Add(static_cast<uint32_t>(word)); }
    // The order of the four fields is part of the recorded digests. Third goes in for two-number
    // problems as well, so a change in what the generator leaves there also shows.
    void Add(const TProblem& p) {
        Add(p.First);
        Add(p.Second);
        Add(p.Answer);
        Add(p.Third);
    }
    // The low 96 bits go in as three words, lowest first, so a count past 64 bits is not cut
    // short: 2^64 is hashed as 0, 0, 1.
    void Add(ProblemTally n) {
        Add(static_cast<uint32_t>(n));
        Add(static_cast<uint32_t>(n >> 32));
        Add(static_cast<uint32_t>(n >> 64));
    }
    uint64_t value() const { return hash_; }

private:
    // The FNV offset basis for 64 bits. Starting from it and not from zero lets leading zero bytes
    // count: from zero, the exclusive-or and the multiplication would both leave zero.
    uint64_t hash_ = 0xCBF29CE484222325ULL;
};

using test::TwoNumberSettings;

// The three kinds start from the same addition settings and differ in ThreeTermKind alone, so a
// digest that differs between their rows comes from the kind.
Settings Three(int32_t kind) {
    Settings s = TwoNumberSettings(kAddition, kMixedCarry, 0, 9, 0, 9, 0, 18);
    s.ThreeTermMode = 1;
    s.ThreeTermKind = kind;
    return s;
}

// Takes the settings by value, so a case can wrap a temporary and the change stays in the copy
// returned.
Settings Mixed(Settings s) {
    s.BlankPlace = kBlankMixed;
    return s;
}

// The name only labels failures and the printed row. It is not hashed, so renaming a case leaves
// its digests valid.
struct HistoryCase {
    const char* name;
    Settings settings;
};

// Small ranges that list, wide ones that do not, ranges up to one short of the whole int32
// range, digit fixing, every carry rule, subtraction, the three-number kinds, mixed blanks.
const std::vector<HistoryCase>& Cases() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The order matters: a case is matched with its row of kRecorded by position, so a case
    // inserted here needs its row inserted at the same place.
    static const std::vector<HistoryCase> cases{
        {"within ten", TwoNumberSettings(kAddition, kMixedCarry, 1, 9, 1, 9, 2, 10)},
        {"carry all", TwoNumberSettings(kAddition, kAllCarry, 2, 9, 2, 9, 11, 18)},
        {"borrow none", TwoNumberSettings(kSubtraction, kNoCarry, 10, 99, 1, 9, 0, 99)},
        {"negative, reversed", TwoNumberSettings(kSubtraction, kMixedCarry, 9, -9, 5, -5, 20, -20)},
        {"tens fixed", TwoNumberSettings(kAddition, kMixedCarry, 10, 90, 10, 90, 20, 100,
                                         {.FirstEndsIn0 = true, .SecondEndsIn0 = true})},
        {"hundreds fixed, wide", TwoNumberSettings(kAddition, kMixedCarry, 0, 1000000, 0, 99999, 0,
                                                   2000000, {.FirstEndsIn00 = true})},
        {"wide, unlisted",
         TwoNumberSettings(kAddition, kMixedCarry, 0, 1000000000, 0, 1000000000, 0, 2000000000)},
        {"all but the top", TwoNumberSettings(kAddition, kMixedCarry, INT32_MIN, INT32_MAX - 1,
                                              INT32_MIN, INT32_MAX - 1, INT32_MIN, INT32_MAX)},
        {"all but the bottom", TwoNumberSettings(kSubtraction, kMixedCarry, -INT32_MAX, INT32_MAX,
                                                 -INT32_MAX, INT32_MAX, -INT32_MAX, INT32_MAX)},
        {"top edge", TwoNumberSettings(kAddition, kAllCarry, INT32_MAX - 40, INT32_MAX, 0, 40,
                                       INT32_MIN, INT32_MAX)},
        {"one number", TwoNumberSettings(kAddition, kMixedCarry, 7, 7, 3, 3, 10, 10)},
        {"too few", TwoNumberSettings(kAddition, kMixedCarry, 1, 3, 1, 4, 0, 100)},
        {"kind a+b+c", Three(kAddAdd)},
        {"kind a-b-c", Three(kSubSub)},
        {"kind a-b+c", Three(kSubAdd)},
        {"mixed blanks", Mixed(TwoNumberSettings(kSubtraction, kMixedCarry, 2, 18, 1, 9, 1, 9))},
    };
    return cases;
}

// The position of a seed is its column in Recorded, and the number of seeds sets the length of
// both arrays there. The last seed needs more than 32 bits, so its column also depends on the
// upper half of the seed.
constexpr uint64_t kSeeds[] = {1, 7, 42, 2026, 0xDEADBEEFCAFEULL};

// The window's generator, three sheets in a row from one seed.
uint64_t GeneratorDigest(const Settings& settings, uint64_t seed) {
    Digest d;
    // One random source serves all three sheets, so each sheet starts where the one before
    // stopped. A change in how many numbers a sheet uses up therefore shows in the later sheets
    // even when that sheet's own problems stay the same.
    Mt64Random random(seed);
    for (int32_t count : {10, 20, 20}) {
        // A fresh worksheet each time, because GenerateProblems can lower ProblemCount. With "too
        // few" there are only 3 * 4 = 12 pairs, so a sheet asked for 20 ends with at most 12, and
        // that must not carry over to the next.
        Worksheet w(settings);
        w.ProblemCount = count;
        const bool filled = GenerateProblems(w, random);
        // The count reached, not the one asked for, goes in ahead of the problems and marks where
        // each sheet ends in the digest. Problems are numbered from 1.
        d.Add(w.ProblemCount);
        for (int32_t k = 1; k <= w.ProblemCount; ++k) d.Add(w.Problems[k]);
        // Blank places are hashed only where they vary from problem to problem. Adding them for
        // the other cases too would change those cases' recorded digests.
        if (MixesBlanks(w)) {
            for (int32_t k = 1; k <= w.ProblemCount; ++k) d.Add(BlankOf(w, k));
        }
        d.Add(static_cast<uint32_t>(filled ? 0 : 1));
    }
    return d.value();
}

// A class set of four sheets of 20 from one seed, blanks included.
uint64_t ClassSetDigest(const Settings& settings, uint64_t seed) {
    Digest d;
    Mt64Random random(seed);
    const ClassSet set = DrawClassSet(settings, 20, 4, random);
    d.Add(set.admissible);
    d.Add(static_cast<uint32_t>(set.shortSheets));
    for (const auto& sheet : set.sheets) {
        // A sheet may hold fewer than the 20 asked for, so its size goes in before its problems;
        // otherwise the same problems split differently between sheets would hash alike.
        d.Add(static_cast<uint32_t>(sheet.size()));
        for (const TProblem& p : sheet) d.Add(p);
    }
    for (const auto& blanks : set.blanks) {
        for (int32_t place : blanks) d.Add(place);
    }
    return d.value();
}

// The count, and problems found by their index at both ends and between.
uint64_t SpaceDigest(const Settings& settings) {
    Digest d;
    d.Add(CountAdmissible(settings));
    const AdmissibleIndex index(settings);
    const ProblemTally size = index.Size();
    // The size of the index is hashed beside CountAdmissible, so a change in either way of
    // counting is seen.
    d.Add(size);
    // For a size of 12 the positions are 0, 4, 6 and 11. For a size of 1 all four are 0, and the
    // same problem is looked up four times.
    for (ProblemTally k : {ProblemTally{0}, size / 3, size / 2, size - 1}) {
        TProblem p;
        // The size is compared first, so an empty space never has its position 0 looked up. A
        // lookup that returns false adds nothing to the digest.
        if (k < size && index.At(k, p)) d.Add(p);
    }
    return d.value();
}

// One row of the table. The rows are filled by position, so the members must stay in this order,
// which is also the order in which the test prints them.
struct Recorded {
    uint64_t space;
    uint64_t generator[std::size(kSeeds)];
    uint64_t classSet[std::size(kSeeds)];
};

// Recorded on 24c345b, one row per case above.
// clang-format off
const std::vector<Recorded> kRecorded{
    {0x9278950dc9f64c85ULL,
     {0x89bfce665afc2183ULL, 0x00bcd1514d308b3dULL, 0xc3c2988a797b2addULL, 0x83002df289bada9dULL, 0x93ffe2ef06d4fcf5ULL},
     {0x2aa2711ab843b4ceULL, 0x5c571262cb15f24eULL, 0xdb414f8cc8f404a0ULL, 0xc9bf79bbaa82ce54ULL, 0x46715437c3971f72ULL}},  // within ten
    {0xff0db34eeef991d5ULL,
     {0x409aa834a9b08fcbULL, 0xcfc03f619f4479c1ULL, 0xdeb29ee64562c351ULL, 0xd3deafacd2241b6fULL, 0x660bf375cc1dd295ULL},
     {0x86fc32bc4fa29623ULL, 0x4b44cb8714a1e2b7ULL, 0x0fc855a133aa6ef7ULL, 0x46feff1b3793d553ULL, 0x07f39a4b40d524e7ULL}},  // carry all
    {0xf8fa4df73028640bULL,
     {0x4b8e2ba648b62e01ULL, 0x51db34f4457ec9cfULL, 0xe33f522645d968c1ULL, 0xb7f66fb3ffb91d41ULL, 0x8730650218e8bbdfULL},
     {0x640095a7be06e36dULL, 0xfe50a4b7c3150b99ULL, 0x6504c2babe61264fULL, 0xe018983bf640d759ULL, 0xb94e8beaa19c2d4bULL}},  // borrow none
    {0x3129ba32c63271bfULL,
     {0xd74e0e5ce3273fdfULL, 0x8e73f6742736dc42ULL, 0xe0e1a74a85edee51ULL, 0x82786274008b0b9eULL, 0x05b656729eca764aULL},
     {0xb7e1ddf0fd074908ULL, 0xa80becd05974d17bULL, 0x8ef67974c5dd4d27ULL, 0x6df0254c70507768ULL, 0x2c6db2fc54c4d0c0ULL}},  // negative, reversed
    {0x6ce0b2db16752945ULL,
     {0xb00b3804dd5c2f93ULL, 0xf38066c3603746d7ULL, 0x42df18416af7c2dbULL, 0x3d880fcf730bc203ULL, 0x09a8cc311f65fd7bULL},
     {0x7ada6c48ccf23304ULL, 0x512b78f30c8e7134ULL, 0x9dc5a7db3c2919c8ULL, 0x80dcd8aa8a538b70ULL, 0xddc0ed4f67c51decULL}},  // tens fixed
    {0x8a1bfa9507010acdULL,
     {0xcc332fe6657ef966ULL, 0x8f55bf7701e02acdULL, 0x20b6dbbc434b38abULL, 0x948cc796c426f35aULL, 0x60ded9f2a1b297bdULL},
     {0x4b51e163e4f7e877ULL, 0xa0a625cb7e2d0acdULL, 0x7d7cda17c1054732ULL, 0x9113ed007d46d0acULL, 0xcad4c6f3247cfa9aULL}},  // hundreds fixed, wide
    {0xed774d385f9a080aULL,
     {0x887de767c63a9477ULL, 0x42e0d4d8f5a70964ULL, 0xd22bda40a095a8d9ULL, 0xcf816f7d40d53034ULL, 0xd8b34f9a2a601bf7ULL},
     {0xcfc879801ec9c0f9ULL, 0x05ce05a9574d72afULL, 0xcb883a2fb9ce1fc2ULL, 0x645e06a8f453a59cULL, 0x388b02a2ad52b256ULL}},  // wide, unlisted
    {0xe533412fffc5da18ULL,
     {0x1aa4d6210ceb28fcULL, 0x822b46226b42a1cdULL, 0x5a5fd1126b6e3e2fULL, 0xb50ebfaaad85d595ULL, 0x2c865abd8c299b92ULL},
     {0xe1dcb0cd13c27cfbULL, 0x7f19e973e992fb09ULL, 0x4fe5175d92834273ULL, 0xd17f17942d566cd3ULL, 0xab449a3b5f196fb9ULL}},  // all but the top
    {0x31cc417532ab47f0ULL,
     {0x6f22498ee2f99e9aULL, 0x7894690c49236a8bULL, 0x09e3021fe5fdfe00ULL, 0x22c9771f33a00502ULL, 0x7528c59e35660e1cULL},
     {0x0e30e93365186a1dULL, 0xb2f7edabfa14e1caULL, 0x932167cc3dfb6390ULL, 0x027b8fcf1ad0dc09ULL, 0x4256390fe37db89fULL}},  // all but the bottom
    {0xbd78dd5fbad6060dULL,
     {0x4d2e7691b1e6b1cbULL, 0xd215eb15e02e0f09ULL, 0x82db73d3772bacffULL, 0xee92697fa5afb4f5ULL, 0x9c6a8876d9a3e487ULL},
     {0x25bb2f17d577d86cULL, 0x7b24a23ce2f2f1a2ULL, 0xc72c9e98ebd048ccULL, 0xbcca06414999bf0cULL, 0x3345e60db89e5472ULL}},  // top edge
    {0x13f74bac22934315ULL,
     {0x40381acc2885a20bULL, 0x40381acc2885a20bULL, 0x40381acc2885a20bULL, 0x40381acc2885a20bULL, 0x40381acc2885a20bULL},
     {0xe799c0bfee2e7915ULL, 0xe799c0bfee2e7915ULL, 0xe799c0bfee2e7915ULL, 0xe799c0bfee2e7915ULL, 0xe799c0bfee2e7915ULL}},  // one number
    {0xc043d0f6640332d3ULL,
     {0xcdd23a4e3876852fULL, 0x1d38b9e631c10c79ULL, 0x0575a2fb6903597bULL, 0x01389241af25be1dULL, 0xc9063e8e2f11327dULL},
     {0xfd5a10991b95b2d8ULL, 0xad87e77feb3b8398ULL, 0xd0470e596cfc3c18ULL, 0x57d6ed0ab36a2898ULL, 0x3119e67470d01ad8ULL}},  // too few
    {0x28c2a0c9c18408edULL,
     {0xe4f95d33f866593aULL, 0x586bf638d1e4e4bcULL, 0x49b78ab338e14aceULL, 0x9e4b47c7c9853eecULL, 0xfd58edb653e4ad92ULL},
     {0xfaad12c5383016fdULL, 0x646b62ab306876b9ULL, 0x2f2de40694113ba0ULL, 0x94890d3615e04681ULL, 0xdcf6127e42297e27ULL}},  // kind a+b+c
    {0x26ceda86f076fb80ULL,
     {0x0c3934ec26a79b51ULL, 0x0e7148ad54e08dc7ULL, 0x87650e50e745849aULL, 0x32b3e6b31f18804fULL, 0x6da186bbd3521458ULL},
     {0xa62a7963695e7371ULL, 0x5bef8dc04a3acc38ULL, 0x61bc0827de5f8385ULL, 0x272c76953c77cb5fULL, 0xa8e1933483fdfcc7ULL}},  // kind a-b-c
    {0x52808e6831259ffcULL,
     {0x9a64995fcc1da8bcULL, 0xda11ed5a42718067ULL, 0xab6ca321a3576ee3ULL, 0xdfca504470cfa561ULL, 0x025de5439476c34cULL},
     {0x22239a2365d94ddeULL, 0xf865781072ae6c62ULL, 0x435768d835d56780ULL, 0x343c3b507562c484ULL, 0x6cdd1c641d3db0c5ULL}},  // kind a-b+c
    {0x76135bc050558e29ULL,
     {0x1e8b6b25f56efe28ULL, 0xc4e31cbddf8ebda4ULL, 0x4e8410fa9411a404ULL, 0x4dac173852dbe590ULL, 0xc31334a5b087fb40ULL},
     {0x58b47b4e56ec3da8ULL, 0x844128e037982986ULL, 0xed3234d17b7e9e86ULL, 0x7646106274b12252ULL, 0x7386bd6117709a96ULL}},  // mixed blanks
};
// clang-format on

TEST(DrawHistory, EveryRangeButTheWholeOneDrawsAsBefore) {
    const std::vector<HistoryCase>& cases = Cases();
    // EXPECT and not ASSERT: the test goes on after a mismatch, so the full table can still be
    // printed at the end.
    EXPECT_EQ(kRecorded.size(), cases.size());
    std::string table;
    // Starts false when the numbers of rows and cases differ, so the table is printed even if each
    // shared row matches.
    bool same = kRecorded.size() == cases.size();
    for (std::size_t c = 0; c < cases.size(); ++c) {
        Recorded now{};
        now.space = SpaceDigest(cases[c].settings);
        for (std::size_t s = 0; s < std::size(kSeeds); ++s) {
            now.generator[s] = GeneratorDigest(cases[c].settings, kSeeds[s]);
            now.classSet[s] = ClassSetDigest(cases[c].settings, kSeeds[s]);
        }
        // A case with no row yet is compared with zeros. It is reported as a failure without
        // reading past the end of kRecorded, and its new row is still built below.
        const Recorded then = c < kRecorded.size() ? kRecorded[c] : Recorded{};
        EXPECT_EQ(now.space, then.space) << cases[c].name << ": the count or the index";
        for (std::size_t s = 0; s < std::size(kSeeds); ++s) {
            EXPECT_EQ(now.generator[s], then.generator[s])
                << cases[c].name << ", seed " << kSeeds[s] << ": the window's generator";
            EXPECT_EQ(now.classSet[s], then.classSet[s])
                << cases[c].name << ", seed " << kSeeds[s] << ": the class set";
        }
        // Once false, this stays false and skips the comparisons, but the row below is built for
        // every case, so the printed table is complete.
        same = same &&
               std::equal(std::begin(now.generator), std::end(now.generator),
                          std::begin(then.generator)) &&
               std::equal(std::begin(now.classSet), std::end(now.classSet),
                          std::begin(then.classSet)) &&
               now.space == then.space;
        char row[512];
        // The cast matches %llx on platforms where uint64_t is unsigned long, and 016 keeps the
        // leading zeros so that the columns line up.
        std::snprintf(row, sizeof row, "    {0x%016llxULL,\n     {", (unsigned long long)now.space);
        table += row;
        // A comma follows the last value too; C++ allows it before a closing brace, so the printed
        // row compiles as it stands.
        for (uint64_t v : now.generator) {
            std::snprintf(row, sizeof row, "0x%016llxULL, ", (unsigned long long)v);
            table += row;
        }
        table += "},\n     {";
        for (uint64_t v : now.classSet) {
            std::snprintf(row, sizeof row, "0x%016llxULL, ", (unsigned long long)v);
            table += row;
        }
        table += "}},  // " + std::string(cases[c].name) + "\n";
    }
    // The table as this build draws it, to record it again after a deliberate change.
    if (!same) std::printf("%s", table.c_str());
}

}  // namespace
}  // namespace hakorune
