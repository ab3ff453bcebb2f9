// The page's form kept on the device (PageForm::Draft, RestoreDraft): what the teacher has set
// and typed, so that a reload in the middle of the work (a range half typed, parts that do not
// yet add up to a sheet) brings it back as it was.
#include <array>
#include <climits>

#include "address/share_link.h"
#include "base/convert.h"
#include "model/blank.h"
#include "model/field_reading.h"
#include "model/three_term_kinds.h"
#include "model/units.h"
#include "session/page_form.h"

namespace hakorune {

namespace {

constexpr std::string_view kDraftWord = "draft";
constexpr std::string_view kDraftVersion = "1";

// The texts' names, in PageField's order.
constexpr std::array<std::string_view, kPageFields> kTextNames{
    "text.firstMin",  "text.firstMax", "text.secondMin", "text.secondMax", "text.answerMin",
    "text.answerMax", "text.number",   "text.sheets",
};

// A number kept, with the values it may take.
struct Number {
    std::string_view name;
    int32_t min;
    int32_t max;
};

constexpr int32_t kLastKind = static_cast<int32_t>(kThreeKinds.size()) - 1;
constexpr int32_t kLastUnit = static_cast<int32_t>(std::size(kUnits)) - 1;

// The worksheet's settings the choices were made on (ChoicesInEffect reads them).
struct SheetNumber {
    Number number;
    int32_t Settings::*member;
};
constexpr SheetNumber kSheetNumbers[] = {
    {{"sheet.operation", kAddition, kSubtraction}, &Settings::Operation},
    {{"sheet.carry", kNoCarry, kMixedCarry}, &Settings::CarryMode},
    {{"sheet.three", 0, 1}, &Settings::ThreeTermMode},
    {{"sheet.kind", 0, kLastKind}, &Settings::ThreeTermKind},
    {{"sheet.problems", 0, 20}, &Settings::ProblemCount},
    {{"sheet.number", INT32_MIN, INT32_MAX}, &Settings::ProblemNumber},
    {{"sheet.blank", kBlankAtAnswer, kBlankMixed}, &Settings::BlankPlace},
    {{"sheet.grid", 0, 10}, &Settings::GridSize},
};

// The checked boxes and such, as "0" and "1" in one text.
std::string Bits(std::initializer_list<bool> bits) {
    std::string out;
    for (const bool bit : bits) out += bit ? '1' : '0';
    return out;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> PageForm::Draft() const {
    std::vector<std::pair<std::string, std::string>> out;
    const auto put = [&](std::string_view name, std::string text) {
        out.emplace_back(std::string(name), std::move(text));
    };
    put(kDraftWord, std::string(kDraftVersion));
    put("operation", IntToStr(choices_.Operation));
    put("carry", IntToStr(choices_.CarryMode));
    put("count", IntToStr(choices_.Count));
    put("kind", IntToStr(choices_.ThreeTermKind));
    const DigitFixing& f = choices_.Fixing;
    const DigitFixing& g = sheet_.Fixing;
    // The boxes shown, the boxes in the worksheet, then the ranges' and プレビュー's state.
    put("flags", Bits({f.FirstEndsIn0, f.SecondEndsIn0, f.FirstEndsIn00, f.SecondEndsIn00,
                       g.FirstEndsIn0, g.SecondEndsIn0, g.FirstEndsIn00, g.SecondEndsIn00,
                       choices_.RangesEnabled, choices_.PreviewEnabled, sheet_.ScoreBox,
                       sheet_.Large}));
    for (const SheetNumber& n : kSheetNumbers) put(n.number.name, IntToStr(sheet_.*n.member));
    for (std::size_t i = 0; i < kPageFields; ++i) put(kTextNames[i], texts_[i]);
    put("answers", IntToStr(answers_));
    put("unit", IntToStr(unit_));
    put("order", order_ == PartOrder::kMixed ? "1" : "0");
    if (!parts_.empty()) {
        // The parts' settings as the last settings keep a mix (each of kNewPartProblems, which
        // reads whatever the count), their counts as typed beside them.
        MixedSettings mixed;
        mixed.parts = parts_;
        for (Settings& part : mixed.parts) part.ProblemCount = kNewPartProblems;
        put("parts", MixedSettingsText(mixed));
        for (std::size_t i = 0; i < partCounts_.size(); ++i) {
            put("partCount" + IntToStr(static_cast<int32_t>(i)), partCounts_[i]);
        }
    }
    return out;
}

bool PageForm::RestoreDraft(
    const std::function<std::optional<std::string>(std::string_view)>& lookup) {
    if (lookup(kDraftWord) != std::string(kDraftVersion)) return false;
    bool reads = true;
    const auto number = [&](const Number& n) {
        const std::optional<std::string> text = lookup(n.name);
        const std::optional<int32_t> value =
            text ? ReadNumber(*text, NumberRule::kWindow) : std::nullopt;
        if (!value || *value < n.min || *value > n.max) {
            reads = false;
            return 0;
        }
        return *value;
    };
    PageForm form;
    form.choices_.Operation = number({"operation", -1, kSubtraction});
    form.choices_.CarryMode = number({"carry", -1, kMixedCarry});
    form.choices_.Count = number({"count", -1, 1});
    form.choices_.ThreeTermKind = number({"kind", -1, kLastKind});
    const std::optional<std::string> flags = lookup("flags");
    if (!flags || flags->size() != 12 || flags->find_first_not_of("01") != std::string::npos) {
        return false;
    }
    const auto bit = [&](std::size_t k) { return (*flags)[k] == '1'; };
    form.choices_.Fixing = {bit(0), bit(1), bit(2), bit(3)};
    form.sheet_.Fixing = {bit(4), bit(5), bit(6), bit(7)};
    form.choices_.RangesEnabled = bit(8);
    form.choices_.PreviewEnabled = bit(9);
    form.sheet_.ScoreBox = bit(10);
    form.sheet_.Large = bit(11);
    for (const SheetNumber& n : kSheetNumbers) form.sheet_.*n.member = number(n.number);
    if (form.sheet_.GridSize != 0 && form.sheet_.GridSize != 5 && form.sheet_.GridSize != 10) {
        return false;
    }
    for (std::size_t i = 0; i < kPageFields; ++i) {
        const std::optional<std::string> text = lookup(kTextNames[i]);
        if (!text) return false;
        form.texts_[i] = *text;
    }
    form.answers_ = number({"answers", 0, 2});
    form.unit_ = number({"unit", -1, kLastUnit});
    form.order_ = number({"order", 0, 1}) == 1 ? PartOrder::kMixed : PartOrder::kParts;
    if (!reads) return false;
    if (const std::optional<std::string> text = lookup("parts")) {
        const std::optional<MixedSettings> mixed = MixedDraftOfText(*text);
        if (!mixed || mixed->parts.empty() ||
            mixed->parts.size() > static_cast<std::size_t>(kMaxParts)) {
            return false;
        }
        for (std::size_t i = 0; i < mixed->parts.size(); ++i) {
            const std::optional<std::string> count =
                lookup("partCount" + IntToStr(static_cast<int32_t>(i)));
            if (!count) return false;
            form.parts_.push_back(mixed->parts[i]);
            form.partCounts_.push_back(*count);
            if (const std::optional<int32_t> n = ReadNumber(*count, NumberRule::kTyped)) {
                form.parts_.back().ProblemCount = *n;
            }
        }
    }
    *this = std::move(form);
    return true;
}

}  // namespace hakorune
