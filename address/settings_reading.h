// The one reading of settings from the teacher's texts, for every face: the settings window,
// the class-set dialog, the command line and the web page. A text that cannot be read gives a
// refusal naming its field, with the message from the texts table (texts/outcome_texts.h) in
// either language. The numbers follow the two rules of model/field_reading.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/field_reading.h"
#include "model/mixed.h"
#include "model/settings.h"
#include "model/settings_rules.h"
#include "model/worksheet.h"
#include "sheet/class_set_pages.h"
#include "texts/outcome_texts.h"
#include "texts/refusal.h"

namespace hakorune {

// ---- The settings window (and the page's settings, which read as it does) ----

struct WindowTexts {
    RangeTexts ranges;
    // 問題番号 (Edit7). None: the worksheet's number stands, as "プレビュー" finds it stored
    // when the field was left.
    std::optional<std::string_view> problemNumber;
};

// The texts of the window's seven fields, Edit1 to Edit7 (the page's range fields and 問題番号).
using WindowFieldTexts = std::array<std::string, 7>;
// Those texts as a reading takes them, 問題番号 only when `withNumber`; the views point into
// `texts`.
WindowTexts WindowTextsOf(const WindowFieldTexts& texts, bool withNumber);

// The settings the window shows: its choices in effect (ChoicesInEffect), the count chosen,
// and the seven fields read by StrToInt's rule, all six ranges before 問題番号 and in their
// order. A text that is no integer is refused with kNotAnInteger, the message StrToInt's
// ConvertError carries.
Reading<Settings> ReadWindowSettings(const WindowChoices& choices, const Worksheet& sheet,
                                     const WindowTexts& texts);

// ---- The class set: the dialog's 枚数 and はじめの問題No., and the page's ----

struct ClassSetNumbers {
    int32_t sheets = 1;
    int32_t first = 1;
    int64_t last = 1;  // the last sheet's number
    friend bool operator==(const ClassSetNumbers&, const ClassSetNumbers&) = default;
};

// Both read by the typed rule, 枚数 first: kNotAnInteger; kSheetCountOutOfRange outside 1 to
// kMaxClassSetSheets; for はじめの問題No., kNotAnInteger, or kLastSheetTooLarge when the last
// sheet's number would pass kLargestSheetNumber.
Reading<ClassSetNumbers> ReadClassSetNumbers(std::string_view sheets, std::string_view first);

// ---- The command line's options and the page's address ----

// A class set as the command line's options give it. Settings start as the window starts a
// new sheet: addition, every range 0..0, mixed carry, no digit fixing, 20 problems, number 1.
struct SetOptions {
    Settings settings;
    int32_t sheets = 1;
    AnswerPlacement answers = AnswerPlacement::kNone;
    std::optional<uint64_t> seed;
    friend bool operator==(const SetOptions&, const SetOptions&) = default;
};

// The options this reads, by the command line's names: add, sub (no value), first, second,
// answer, carry, fix, three, problems, number, sheets, answers, seed, blank, score-box (no
// value), grid (10 or 5: a 百ます grid, model/grid.h), large (no value: large print).
bool IsSetOption(std::string_view name);

// Reads option `name`'s `value` into `set` (a repeated fix adds its box), or refuses it:
// kNotARange, kNotOneOf (with the words), kNotAnInteger, kSheetsNotBetween, kNotASeed, or
// kExcludeEachOther for a box whose twin is set ("first10 and first100"). `name` is one that
// IsSetOption takes.
std::optional<Refusal> ReadOption(std::string_view name, std::string_view value, SetOptions& set);

// Once every option is read: kNumberTooLarge (field kProblemNumber, naming `numberText`, the
// number as given) when the last sheet's number would pass kLargestSheetNumber.
std::optional<Refusal> CheckLastSheet(const SetOptions& set, std::string_view numberText);

// The options a grid cannot take, by name: it has no blank and is no three-number sheet.
inline constexpr std::array<std::string_view, 2> kNotWithGrid{"blank", "three"};

// The options given (`given` says which, by name) that a sheet of `settings` does not use:
// three numbers draw their own, without first, second and answer. In that order.
std::vector<std::string_view> UnusedOptions(const Settings& settings,
                                            const std::function<bool(std::string_view)>& given);

// ---- A mixed sheet's parts (model/mixed.h) ----

// The words of one part's text, parted by blanks (spaces and tabs; ideographic spaces too).
std::vector<std::string_view> PartWordsOf(std::string_view text);

// One part's words, `part` its number from 1, in the address's words for the settings: "add",
// "sub", "first=MIN..MAX", "second=", "answer=", "carry=", "fix=" (may repeat), "three=",
// "problems=N" (from 1 to 20) and "blank=", each read as ReadOption reads its option. A part
// starts as the command line starts its settings (addition, 0..0, mixed carry, 20 problems). A
// refusal names the part and the word (facts.part, facts.partWord): kNotAPartWord for a word of
// another name (the sheet's own: number, seed, ...), kGridNotAPart for "grid=", kGivenTwice,
// kExcludeEachOther (add and sub), kMissingValue, kUnexpectedValue, kPartProblemsNotBetween,
// or what ReadOption refuses.
Reading<Settings> ReadPartWords(std::span<const std::string_view> words, int32_t part);

// The parts' counts of problems as the まぜたシート dialog's fields hold them, one text a part
// in order, each from 1 to 20 by the typed rule: each count read is written into its part of
// `mixed`, and the refusal of the first that is none is returned (kPartProblemsNotBetween,
// naming the part and the text).
std::optional<Refusal> ReadPartCounts(std::span<const std::string> typed, MixedSettings& mixed);

// The order's word: "parts" or "mixed" (kNotOneOf, field kOrder).
std::optional<Refusal> ReadOrder(std::string_view text, PartOrder& order);


}  // namespace hakorune
