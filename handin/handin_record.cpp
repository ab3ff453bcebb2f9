/*
 * Packs a pupil's practice into a short Base45 string, reads it back, and marks the answers again.
 * HandinOf builds a record from a practice result; WriteHandin checks it, packs it bit by bit,
 * appends a CRC-32 and encodes the bytes. ReadHandin undoes those steps, and MarkHandin draws the
 * sheet again from the settings and replays the tries on it. Nothing in the bits names a field, so
 * WriteBody and ReadBody must change together, step for step. Refusals come back as text beside an
 * empty result.
 */
#include "handin/handin_record.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdio>
#include <utility>

#include "address/practice_link.h"
#include "address/share_link.h"
#include "texts/outcome_texts.h"

namespace hakorune {
namespace {

// A character's position is its digit value, so the order of this string is part of the format.
constexpr std::string_view kBase45 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

// A sheet has at most a 百ます grid's cells; a try after the second is never given, but the
// record holds up to this many before calling one damaged.
constexpr std::size_t kMaxProblems = 100;
constexpr int32_t kMaxTries = 16;
// Longer than any time a practice keeps (two tries of kMaxAnswerMs), in tenths.
constexpr uint64_t kMaxTenths = uint64_t{1} << 42;
// The largest order tried for the times. Even kMaxTenths + 2^40 stays far below the 2^63 that
// GolombBits allows.
constexpr uint32_t kMaxTimeOrder = 40;

std::string Words(Outcome outcome, const OutcomeFacts& facts = {}) {
    return OutcomeText(outcome, facts, Language::kJapanese);
}

// The parts are printed as they stand, so a refusal can also name a date that does not exist.
std::string DateText(std::chrono::year_month_day date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// Folds signed values into unsigned ones so that numbers near zero stay short: 0, -1, 1, -2 become
// 0, 1, 2, 3. Adding 1 before negating keeps the lowest int64_t from overflowing.
uint64_t ZigZag(int64_t v) {
    return v >= 0 ? static_cast<uint64_t>(v) << 1 : (static_cast<uint64_t>(-(v + 1)) << 1) | 1;
}
int64_t UnZigZag(uint64_t v) {
    return (v & 1) == 0 ? static_cast<int64_t>(v >> 1) : -static_cast<int64_t>(v >> 1) - 1;
}

// Bits of an exp-Golomb code of order `k` for `v` (v + 2^k below 2^63).
int GolombBits(uint64_t v, uint32_t k) {
    // Must agree with BitWriter::Golomb. For v = 5 and k = 2 the sum is 9, four bits wide, so the
    // code takes 2 * 4 - 1 - 2 = 5 bits.
    const int n = std::bit_width(v + (uint64_t{1} << k));
    return 2 * n - 1 - static_cast<int>(k);
}

// Appends bits with the highest first. The unused bits of the last byte stay 0, which
// BitReader::PaddingClear checks on the way back.
class BitWriter {
public:
    void Put(uint64_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            // A byte is added only when a bit is about to go into it, so a body that ends on a
            // byte boundary has no spare byte after it.
            if (used_ % 8 == 0) bytes_.push_back(0);
            if ((value >> i) & 1) bytes_.back() |= static_cast<uint8_t>(0x80 >> (used_ % 8));
            ++used_;
        }
    }
    // Writes v + 2^k after as many zeros as it has bits beyond k + 1. With v = 5 and k = 2 that is
    // 9, written as one zero and then 1001.
    void Golomb(uint64_t v, uint32_t k) {
        const uint64_t w = v + (uint64_t{1} << k);
        const int n = std::bit_width(w);
        Put(0, n - 1 - static_cast<int>(k));
        Put(w, n);
    }
    // Lets WriteHandin append the checksum in place. No Put may follow that, because used_ does
    // not count bytes added from outside.
    std::vector<uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    std::size_t used_ = 0;
};

// Reads bits in the order BitWriter wrote them. It keeps only a pointer, so the bytes must outlive
// it.
class BitReader {
public:
    BitReader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // Nothing once the bytes run out (ranOut) or a code cannot be (invalid).
    std::optional<uint64_t> Get(int bits) {
        uint64_t value = 0;
        for (int i = 0; i < bits; ++i) {
            if (at_ >= size_ * 8) {
                ranOut = true;
                return std::nullopt;
            }
            value = (value << 1) | ((data_[at_ / 8] >> (7 - at_ % 8)) & 1);
            ++at_;
        }
        return value;
    }
    // Counts zeros up to the first 1, which is also the top bit of the stored sum. For 01001 with
    // k = 2 there is one zero, the rest 001 is 1, and (8 | 1) - 4 gives 5.
    std::optional<uint64_t> Golomb(uint32_t k) {
        int zeros = 0;
        for (;;) {
            const std::optional<uint64_t> bit = Get(1);
            if (!bit) return std::nullopt;
            if (*bit == 1) break;
            // Keeps the shifts below within 64 bits whatever the input holds. With k = 40, for
            // example, 21 zeros are accepted and the 22nd makes the code invalid.
            if (++zeros + static_cast<int>(k) > 61) {
                invalid = true;
                return std::nullopt;
            }
        }
        const std::optional<uint64_t> rest = Get(zeros + static_cast<int>(k));
        if (!rest) return std::nullopt;
        return ((uint64_t{1} << (zeros + k)) | *rest) - (uint64_t{1} << k);
    }
    // The bytes begun so far.
    std::size_t BytesUsed() const { return (at_ + 7) / 8; }
    // Whether the bits to the end of the byte begun are all 0.
    bool PaddingClear() {
        // Get cannot run out here, since the loop stays inside a byte already begun. BytesUsed
        // gives the same count before and after.
        while (at_ % 8 != 0) {
            if (Get(1) != uint64_t{0}) return false;
        }
        return true;
    }
    // Kept apart from invalid because ReadHandin words a text that was cut short differently from
    // a damaged one.
    bool ranOut = false;
    bool invalid = false;

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::optional<uint32_t> IndexIn(std::string_view characters, char c) {
    const std::size_t at = characters.find(c);
    if (at == std::string_view::npos) return std::nullopt;
    return static_cast<uint32_t>(at);
}

// Folds only the ASCII letters a to z, without regard to the locale. Other bytes pass unchanged
// and are left to the check in FieldsRefused.
std::string FoldedClassCode(std::string code) {
    for (char& c : code) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return code;
}

std::chrono::year_month_day LastDay() {
    return std::chrono::year_month_day{std::chrono::sys_days{std::chrono::days{kHandinLastDay}}};
}

// What a record must be to be written, in words; "" when it is.
std::string FieldsRefused(const HandinRecord& record) {
    const std::string code = FoldedClassCode(record.classCode);
    if (code.empty() || code.size() > kMaxClassCode ||
        std::any_of(code.begin(), code.end(),
                    [](char c) { return !IndexIn(kClassCodeCharacters, c); }))
        return Words(Outcome::kHandinClassCode, {.number = static_cast<int64_t>(kMaxClassCode),
                                                 .text = QuotedText(record.classCode)});
    if (record.pupil < 1 || record.pupil > kMaxPupilNumber)
        return Words(Outcome::kHandinPupil, {.number = record.pupil});
    const std::chrono::year_month_day date = record.date;
    // A date that does not exist, such as 30 February, becomes -1, so the range test below refuses
    // it together with days before 1970.
    const int64_t day =
        date.ok() ? std::chrono::sys_days{date}.time_since_epoch().count() : int64_t{-1};
    if (day < 0 || day > kHandinLastDay)
        return Words(Outcome::kHandinDate, {.text = DateText(date), .other = DateText(LastDay())});
    // WriteBody dereferences the seed without testing it, so a set that lacks one has to stop
    // here.
    if (!record.set.seed) return Words(Outcome::kHandinNoSeed);
    return {};
}

// ---- The body: everything before the checksum ----

struct Body {
    HandinRecord record;
    // The settings as link text without the seed. ReadBody leaves them unparsed, and ReadHandin
    // turns them into a set once the checksum has matched.
    std::string words;
};

// Relies on WriteHandin's checks: the seed is present, every character is in its alphabet, each
// problem has a try, and the times are clamped.
void WriteBody(BitWriter& out, const HandinRecord& record, std::string_view words) {
    // Exactly one byte and always first, so ReadHandin can test the version before it trusts the
    // rest of the layout.
    out.Put(static_cast<uint64_t>(kHandinVersion), 8);
    const std::string code = FoldedClassCode(record.classCode);
    // The widths here bind the constants they serve: a class code of at most 15 characters from an
    // alphabet of at most 64, a pupil number up to 127, and a day up to 65535. Raising a constant
    // past its width would silently drop high bits.
    out.Put(code.size(), 4);
    for (const char c : code) out.Put(*IndexIn(kClassCodeCharacters, c), 6);
    out.Put(static_cast<uint64_t>(record.pupil), 7);
    out.Put(static_cast<uint64_t>(std::chrono::sys_days{record.date}.time_since_epoch().count()),
            16);
    out.Golomb(static_cast<uint64_t>(record.sheet), 0);
    const uint64_t seed = *record.set.seed;
    // The seed takes only as many bits as it needs, after its length. A seed of 0 is a length of 0
    // with nothing after it.
    const int seedBits = std::bit_width(seed);
    out.Put(static_cast<uint64_t>(seedBits), 7);
    out.Put(seed, seedBits);
    out.Golomb(words.size(), 6);
    // Three characters are packed as one base-40 number, since 40^3 = 64000 fits in 16 bits; a
    // remainder of two takes 11 bits and of one takes 6. Characters at positions 1, 2 and 3 give 1
    // * 1600 + 2 * 40 + 3 = 1683.
    for (std::size_t i = 0; i < words.size(); i += 3) {
        uint64_t group = 0;
        const std::size_t n = std::min<std::size_t>(3, words.size() - i);
        for (std::size_t k = 0; k < n; ++k)
            group = group * 40 + *IndexIn(kWordCharacters, words[i + k]);
        out.Put(group, n == 3 ? 16 : n == 2 ? 11 : 6);
    }
    out.Golomb(record.problems.size(), 5);
    // Without problems there is no lowest answer, so the base, width and order are left out.
    // ReadBody stops at the same point.
    if (record.problems.empty()) return;
    int64_t low = INT64_MAX;
    int64_t high = INT64_MIN;
    for (const HandinProblem& p : record.problems) {
        for (const int32_t a : p.tries) {
            low = std::min<int64_t>(low, a);
            high = std::max<int64_t>(high, a);
        }
    }
    // Answers are stored as distances from the lowest. For 7, 12 and 9 the span is 5, so each
    // takes 3 bits, as 0, 5 and 2. If all are equal the width is 0 and they take no bits; the
    // widest int32_t span needs 32.
    const int width = std::bit_width(static_cast<uint64_t>(high - low));
    // The order that writes the times shortest.
    uint32_t order = 0;
    int64_t best = INT64_MAX;
    for (uint32_t k = 0; k <= kMaxTimeOrder; ++k) {
        int64_t bits = 0;
        for (const HandinProblem& p : record.problems)
            bits += GolombBits(static_cast<uint64_t>(p.tenths), k);
        // The strict comparison gives a tie to the smaller order, so the same record is always
        // written the same way.
        if (bits < best) {
            best = bits;
            order = k;
        }
    }
    out.Golomb(ZigZag(low), 4);
    out.Put(static_cast<uint64_t>(width), 6);
    out.Put(order, 6);
    for (const HandinProblem& p : record.problems) {
        // The number of tries is written as a 1 for each try after the first, closed by a 0: three
        // tries give 110.
        for (std::size_t t = 1; t < p.tries.size(); ++t) out.Put(1, 1);
        out.Put(0, 1);
        for (const int32_t a : p.tries) out.Put(static_cast<uint64_t>(a - low), width);
        out.Golomb(static_cast<uint64_t>(p.tenths), order);
    }
}

// The body read from the bytes, the version aside (read first); nothing when the bits run out
// (in.ranOut) or a field cannot be (in.invalid).
std::optional<Body> ReadBody(BitReader& in) {
    // Runs before the checksum is compared, because only reading the fields shows where the body
    // ends. Damaged bits can therefore reach this code, and values are tested before they serve as
    // an index, a shift or a narrower integer.
    Body body;
    HandinRecord& r = body.record;
    const auto fail = [&in]() -> std::optional<Body> {
        // Running out of bits also leaves a field empty. It must not count as invalid too, or the
        // cause would be blurred.
        if (!in.ranOut) in.invalid = true;
        return std::nullopt;
    };
    if (!in.Get(8)) return fail();
    const std::optional<uint64_t> codeSize = in.Get(4);
    if (!codeSize || *codeSize == 0 || *codeSize > kMaxClassCode) return fail();
    for (uint64_t i = 0; i < *codeSize; ++i) {
        const std::optional<uint64_t> c = in.Get(6);
        if (!c || *c >= kClassCodeCharacters.size()) return fail();
        r.classCode += kClassCodeCharacters[*c];
    }
    const std::optional<uint64_t> pupil = in.Get(7);
    if (!pupil || *pupil < 1 || *pupil > static_cast<uint64_t>(kMaxPupilNumber)) return fail();
    r.pupil = static_cast<int32_t>(*pupil);
    const std::optional<uint64_t> day = in.Get(16);
    if (!day) return fail();
    r.date = std::chrono::year_month_day{
        std::chrono::sys_days{std::chrono::days{static_cast<int64_t>(*day)}}};
    const std::optional<uint64_t> sheet = in.Golomb(0);
    // The sheet is tested while still 64 bits wide, since the cast below would otherwise wrap a
    // large value into a plausible one.
    if (!sheet || *sheet > static_cast<uint64_t>(INT32_MAX)) return fail();
    r.sheet = static_cast<int32_t>(*sheet);
    const std::optional<uint64_t> seedBits = in.Get(7);
    if (!seedBits || *seedBits > 64) return fail();
    const std::optional<uint64_t> seed = in.Get(static_cast<int>(*seedBits));
    // The seed's length says where its highest 1 is.
    if (!seed || (*seedBits > 0 && (*seed >> (*seedBits - 1)) != 1)) return fail();
    r.set.seed = *seed;
    const std::optional<uint64_t> wordsSize = in.Golomb(6);
    if (!wordsSize || *wordsSize > 4096) return fail();
    for (uint64_t i = 0; i < *wordsSize; i += 3) {
        const uint64_t n = std::min<uint64_t>(3, *wordsSize - i);
        const std::optional<uint64_t> group = in.Get(n == 3 ? 16 : n == 2 ? 11 : 6);
        // The bits can hold more than the characters can make: 16 bits reach 65535, while three
        // characters reach only 63999. Larger values are refused.
        const uint64_t limit = n == 3 ? 64000 : n == 2 ? 1600 : 40;
        if (!group || *group >= limit) return fail();
        std::array<char, 3> text{};
        uint64_t rest = *group;
        // The last character is the lowest digit, so the group is filled from the back: 1683 gives
        // 3, then 2, then 1.
        for (uint64_t k = n; k-- > 0;) {
            text[k] = kWordCharacters[rest % 40];
            rest /= 40;
        }
        body.words.append(text.data(), n);
    }
    const std::optional<uint64_t> count = in.Golomb(5);
    if (!count || *count > kMaxProblems) return fail();
    if (*count == 0) return body;
    const std::optional<uint64_t> low = in.Golomb(4);
    const std::optional<uint64_t> width = in.Get(6);
    const std::optional<uint64_t> order = in.Get(6);
    if (!low || !width || !order || *width > 32 || *order > kMaxTimeOrder) return fail();
    const int64_t base = UnZigZag(*low);
    if (base < INT32_MIN || base > INT32_MAX) return fail();
    for (uint64_t i = 0; i < *count; ++i) {
        HandinProblem p;
        int32_t tries = 1;
        for (;;) {
            const std::optional<uint64_t> more = in.Get(1);
            if (!more) return fail();
            if (*more == 0) break;
            // Bounds the run of 1 bits, so that damaged input cannot ask for a long list of
            // answers.
            if (++tries > kMaxTries) return fail();
        }
        for (int32_t t = 0; t < tries; ++t) {
            const std::optional<uint64_t> above = in.Get(static_cast<int>(*width));
            if (!above) return fail();
            const int64_t a = base + static_cast<int64_t>(*above);
            // The distance is never negative and the base is already within int32_t, so only the
            // upper end needs a test.
            if (a > INT32_MAX) return fail();
            p.tries.push_back(static_cast<int32_t>(a));
        }
        const std::optional<uint64_t> tenths = in.Golomb(static_cast<uint32_t>(*order));
        if (!tenths || *tenths > kMaxTenths) return fail();
        p.tenths = static_cast<int64_t>(*tenths);
        r.problems.push_back(std::move(p));
    }
    return body;
}

// Empty parts are dropped, so "a=1&&b=2" gives two. The parts are views into the address, which
// must outlive them.
std::vector<std::string_view> AddressParts(std::string_view address) {
    std::vector<std::string_view> parts;
    while (!address.empty()) {
        const std::size_t amp = address.find('&');
        if (amp != 0) parts.push_back(address.substr(0, amp));
        if (amp == std::string_view::npos) break;
        address.remove_prefix(amp + 1);
    }
    return parts;
}

std::string Joined(const std::vector<std::string_view>& parts) {
    std::string out;
    for (const std::string_view part : parts) {
        if (!out.empty()) out += '&';
        out += part;
    }
    return out;
}

std::string WithSeed(std::string_view words, uint64_t seed) {
    return std::string(words) + (words.empty() ? "" : "&") + "seed=" + std::to_string(seed);
}

}  // namespace

// ---- Base45 (RFC 9285) ----

std::string Base45Encode(const std::vector<uint8_t>& bytes) {
    // Two bytes make a number below 65536, written as three digits with the lowest first; a lone
    // last byte makes two. Bytes 1 and 2 give 258 = 33 + 5 * 45, hence "X50", and a lone 200 gives
    // "K4".
    std::string out;
    out.reserve(bytes.size() / 2 * 3 + 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        if (i + 1 < bytes.size()) {
            uint32_t n = bytes[i] * 256u + bytes[i + 1];
            for (int k = 0; k < 3; ++k) {
                out += kBase45[n % 45];
                n /= 45;
            }
        } else {
            out += kBase45[bytes[i] % 45];
            out += kBase45[bytes[i] / 45];
        }
    }
    return out;
}

std::optional<std::vector<uint8_t>> Base45Decode(std::string_view text, Base45Fault& fault,
                                                 char& character) {
    fault = Base45Fault::kNone;
    std::vector<uint8_t> bytes;
    // The whole text is searched for foreign characters before any length or value is judged, so
    // that fault is reported ahead of the others. Only then is the character parameter set.
    for (const char c : text) {
        if (!IndexIn(kBase45, c)) {
            fault = Base45Fault::kCharacter;
            character = c;
            return std::nullopt;
        }
    }
    for (std::size_t i = 0; i < text.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, text.size() - i);
        // The encoder leaves groups of three or two characters, so a single one left over means
        // that the end is missing.
        if (n == 1) {
            fault = Base45Fault::kShort;
            return std::nullopt;
        }
        uint32_t value = 0;
        for (std::size_t k = n; k-- > 0;) value = value * 45 + *IndexIn(kBase45, text[i + k]);
        // Three digits reach 91124 and two reach 2024, more than two bytes or one byte can hold.
        // Such groups cannot come from the encoder.
        if (value > (n == 3 ? 65535u : 255u)) {
            fault = Base45Fault::kValue;
            return std::nullopt;
        }
        if (n == 3) bytes.push_back(static_cast<uint8_t>(value >> 8));
        bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    }
    return bytes;
}

uint32_t Crc32(const uint8_t* data, std::size_t size) {
    // Bit by bit: a record is a few hundred bytes. (The page's WebAssembly build has no zlib
    // or Boost to take it from.)
    uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction gives all ones when the lowest bit is 1 and zero otherwise, so the
        // constant is applied only in the first case, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// ---- The record ----

std::string HandinWordsOf(const SetOptions& set) {
    std::vector<std::string_view> parts;
    // Kept in a variable for the whole function because the parts are views into it.
    const std::string address = PracticeAddressOf(set);
    for (const std::string_view part : AddressParts(address)) {
        // The seed has its own binary field in the body, so its text would only lengthen the
        // record.
        if (!part.starts_with("seed=")) parts.push_back(part);
    }
    // Read with the set's seed (or 0), so that only what the words say counts.
    const uint64_t seed = set.seed.value_or(0);
    const std::optional<SetOptions> target = ReadLink(WithSeed(Joined(parts), seed)).set;
    for (std::size_t i = 0; i < parts.size();) {
        std::vector<std::string_view> without = parts;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
        // A part is dropped if the link still reads as the same set without it, as when it states
        // a default. The index stays put after a drop, because the next part has moved into that
        // place.
        if (ReadLink(WithSeed(Joined(without), seed)).set == target) {
            parts = std::move(without);
        } else {
            ++i;
        }
    }
    return Joined(parts);
}

HandinMaking HandinOf(const SetOptions& set, int32_t sheet, const PracticeResult& result,
                      std::string classCode, int32_t pupil, std::chrono::year_month_day date) {
    HandinRecord record{.classCode = FoldedClassCode(std::move(classCode)),
                        .pupil = pupil,
                        .date = date,
                        .set = set,
                        .sheet = sheet,
                        .problems = {}};
    if (std::string refused = FieldsRefused(record); !refused.empty())
        return {std::nullopt, refused};
    const std::vector<PracticeItem> items = PracticeItemsOfSet(set, sheet);
    // Fewer answers than items is accepted, so an unfinished practice can be handed in. The
    // answers must still match the sheet's items one by one from the start.
    if (result.answered.size() > items.size())
        return {std::nullopt, Words(Outcome::kHandinNotTheSheet)};
    for (std::size_t i = 0; i < result.answered.size(); ++i) {
        const AnsweredItem& a = result.answered[i];
        if (a.item != items[i]) return {std::nullopt, Words(Outcome::kHandinNotTheSheet)};
        // Times are rounded to the nearest tenth of a second: 1249 ms becomes 12 and 1250 ms
        // becomes 13. A negative time counts as 0.
        record.problems.push_back(
            {.tries = a.answers, .tenths = (std::max<int64_t>(a.ms, 0) + 50) / 100});
    }
    return {std::move(record), {}};
}

HandinWriting WriteHandin(const HandinRecord& record) {
    if (std::string refused = FieldsRefused(record); !refused.empty()) return {{}, refused};
    const std::string words = HandinWordsOf(record.set);
    // WriteBody looks up each character without testing the result, so one outside the alphabet
    // must be refused before packing.
    for (const char c : words) {
        if (!IndexIn(kWordCharacters, c))
            return {{},
                    Words(Outcome::kHandinWordCharacter,
                          {.text = QuotedText(words), .other = std::string(1, c)})};
    }
    if (record.problems.size() > kMaxProblems)
        return {{},
                Words(Outcome::kHandinTooMany,
                      {.perSheet = static_cast<int32_t>(kMaxProblems),
                       .number = static_cast<int64_t>(record.problems.size())})};
    for (std::size_t i = 0; i < record.problems.size(); ++i) {
        const HandinProblem& p = record.problems[i];
        if (p.tries.empty() || p.tries.size() > static_cast<std::size_t>(kMaxTries))
            return {{}, Words(Outcome::kHandinNoTry, {.number = static_cast<int64_t>(i + 1)})};
    }
    BitWriter out;
    // A copy, so that the caller's record keeps its own times. A time out of range is clamped
    // rather than refused, which keeps it within what ReadBody accepts.
    HandinRecord kept = record;
    for (HandinProblem& p : kept.problems) {
        p.tenths = std::clamp<int64_t>(p.tenths, 0, static_cast<int64_t>(kMaxTenths));
    }
    WriteBody(out, kept, words);
    std::vector<uint8_t>& bytes = out.Bytes();
    // Taken over the whole body, padding bits included, before its own four bytes are added. They
    // follow with the highest first, as ReadHandin gathers them.
    const uint32_t crc = Crc32(bytes.data(), bytes.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(crc >> shift));
    return {Base45Encode(bytes), {}};
}

HandinReading ReadHandin(std::string_view text) {
    Base45Fault fault = Base45Fault::kNone;
    char character = 0;
    const std::optional<std::vector<uint8_t>> bytes = Base45Decode(text, fault, character);
    if (!bytes) {
        switch (fault) {
            case Base45Fault::kCharacter:
                return {std::nullopt,
                        Words(Outcome::kHandinNotBase45, {.text = std::string(1, character)})};
            case Base45Fault::kShort: return {std::nullopt, Words(Outcome::kHandinCutShort)};
            case Base45Fault::kValue:
            case Base45Fault::kNone: return {std::nullopt, Words(Outcome::kHandinDamaged)};
        }
    }
    // An empty text decodes without a fault into no bytes, and the version test below needs at
    // least one.
    if (bytes->empty()) return {std::nullopt, Words(Outcome::kHandinCutShort)};
    // The version first: another version may be laid out otherwise, its checksum too.
    if ((*bytes)[0] != kHandinVersion)
        return {std::nullopt, Words(Outcome::kHandinOtherVersion, {.number = (*bytes)[0]})};
    BitReader in(bytes->data(), bytes->size());
    std::optional<Body> body = ReadBody(in);
    const bool padded = body && in.PaddingClear();
    const std::size_t used = in.BytesUsed();
    // Missing bits, or fewer than four bytes after the body, mean the end was lost. Extra bytes,
    // set padding bits or an impossible field count as damage instead.
    if (in.ranOut || (body && bytes->size() < used + 4))
        return {std::nullopt, Words(Outcome::kHandinCutShort)};
    if (!body || !padded || bytes->size() != used + 4)
        return {std::nullopt, Words(Outcome::kHandinDamaged)};
    uint32_t crc = 0;
    for (std::size_t i = used; i < used + 4; ++i) crc = (crc << 8) | (*bytes)[i];
    if (crc != Crc32(bytes->data(), used)) return {std::nullopt, Words(Outcome::kHandinDamaged)};
    const LinkReading link = ReadLink(WithSeed(body->words, *body->record.set.seed));
    if (!link.set)
        return {std::nullopt, Words(Outcome::kHandinUnreadSettings, {.text = link.refusal})};
    // Replaces the set in which ReadBody had filled only the seed; the link text included that
    // seed, so it is read along with the settings.
    body->record.set = *link.set;
    return {std::move(body->record), {}};
}

HandinMarks MarkHandin(const HandinRecord& record) {
    // The record carries no marks, so they are worked out again by replaying the answers on the
    // redrawn sheet. On a refusal both lists stay empty.
    HandinMarks marks;
    const std::vector<PracticeItem> items = PracticeItemsOfSet(record.set, record.sheet);
    if (items.empty()) {
        marks.refusal = Words(Outcome::kHandinNoSheet, {.number = int64_t{record.sheet} + 1});
        return marks;
    }
    if (record.problems.size() > items.size()) {
        marks.refusal = Words(Outcome::kHandinTooMany,
                              {.perSheet = static_cast<int32_t>(items.size()),
                               .number = static_cast<int64_t>(record.problems.size())});
        return marks;
    }
    PracticeRun run(items);
    for (std::size_t i = 0; i < record.problems.size(); ++i) {
        const HandinProblem& p = record.problems[i];
        if (p.tries.empty()) {
            marks.refusal =
                Words(Outcome::kHandinTriesDisagree, {.number = static_cast<int64_t>(i + 1)});
            return marks;
        }
        for (std::size_t t = 0; t < p.tries.size(); ++t) {
            const bool last = t + 1 == p.tries.size();
            const Mark mark = run.Answer(p.tries[t], 0);
            // Each try but the last must ask for another, and the last must not. For two tries, a
            // first answer that already settles the problem contradicts the record, as does a last
            // one that still leaves a try open.
            if (last != (mark != Mark::kTryAgain)) {
                marks.refusal =
                    Words(Outcome::kHandinTriesDisagree, {.number = static_cast<int64_t>(i + 1)});
                return marks;
            }
        }
    }
    marks.done = run.Result().answered;
    // The replay passed 0 for every time, so the recorded ones are put in here, pairing entries by
    // index. They come back in steps of 100 ms: 1249 ms was kept as 12 and returns as 1200.
    for (std::size_t i = 0; i < marks.done.size(); ++i)
        marks.done[i].ms = record.problems[i].tenths * 100;
    marks.notDone.assign(items.begin() + static_cast<std::ptrdiff_t>(record.problems.size()),
                         items.end());
    return marks;
}

}  // namespace hakorune
