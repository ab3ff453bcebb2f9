// The page's form: what the teacher has set on the page, and what it reads to. The choices
// (operation, carry rule, count, three numbers, digit fixing, the sheet's form, てんの欄,
// 字の大きさ, 答え), the text fields, the unit the chooser names and the list of parts of a
// mixed sheet; read by an action into the set it asks for (without a seed), or the first
// refusal. It knows no set made: whether an edit ends the set shown is set_state.h's.
//
// The fields read numbers by the typed rule (full-width digits, blanks around), each with one
// message. A control that has no effect refuses the click (it changes nothing): the carry rule
// and the boxes for three numbers or a grid, the count and the score box for a grid.
//
// The sheet's form is one choice: the blank's place (model/blank.h) or a 百ます grid
// (model/grid.h). A grid reads the operation, the ranges and the numbers only, and its set
// holds the settings as the grid reads them (GridReads); the marks of the controls it does not
// read stay, for the sheets after.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "address/share_link.h"
#include "model/mixed.h"
#include "model/settings.h"
#include "model/settings_rules.h"
#include "model/worksheet.h"
#include "sheet/class_set_pages.h"
#include "texts/part_caption.h"  // a part in words (PartCaption)

namespace hakorune {

struct Preset;

// The page's text fields. 問題番号 is one field: the sheet's number for プレビュー and the
// first sheet's for a class set (the window's まとめて作る calls it はじめの問題No.).
enum class PageField {
    kFirstMin,
    kFirstMax,
    kSecondMin,
    kSecondMax,
    kAnswerMin,
    kAnswerMax,
    kNumber,  // 問題番号
    kSheets,  // 枚数
    kNone,    // a message about no field (or about a part's count: PageMessage::part)
};
inline constexpr std::size_t kPageFields = 8;

// The page's caption of a field ("第1項の最小", "枚数").
std::string_view PageFieldCaption(PageField field);

// A message, said beside the field it is about (and that field focused), or where the page
// says what is about no field.
struct PageMessage {
    PageField field = PageField::kNone;  // the field to focus
    std::string text;
    // With kNone: the part (from 1) whose count of problems the message is about; 0 none.
    int32_t part = 0;
    // Already said by the count line (a grid the ranges cannot fill): the field is focused, and
    // the text is not said again.
    bool saidByCountLine = false;
    friend bool operator==(const PageMessage&, const PageMessage&) = default;
};

// A field's number by the typed rule, or the one message for its text: empty, or not a
// number ("第1項の最小：「abc」は数ではありません").
struct FieldNumber {
    std::optional<int32_t> value;
    std::optional<PageMessage> refusal;
};
FieldNumber ReadPageField(PageField field, std::string_view text);
// What the page says beside a field of its text alone, as the teacher types: ReadPageField's
// message, a 問題番号 below 1, an 枚数 not from 1 to kMaxClassSetSheets; nothing when it reads.
std::optional<PageMessage> FieldMessage(PageField field, std::string_view text);
// What the page says of part `index`'s (from 0) count of problems as typed: empty, no number,
// or not from 1 to ProblemSlots::kCount; nothing when it reads.
std::optional<PageMessage> PartCountMessage(std::size_t index, std::string_view text);
// A part's count of problems as its text reads by the typed rule; nothing for a text of
// blanks or of no number.
std::optional<int32_t> PartCountOf(std::string_view text);

// The count of problems a part added to the list starts with: two such parts make a sheet.
inline constexpr int32_t kNewPartProblems = 10;

// kPractice: れんしゅう and れんしゅうのリンクをコピー, which take the set there is (its first
// sheet drawn when a new one is made).
enum class PageAction { kPreview, kMake, kPrint, kDownload, kCopyLink, kPractice };

// The form as an action reads it: the set without a seed, or the first refusal.
struct FormReading {
    std::optional<SetOptions> set;
    std::optional<PageMessage> refusal;
};
struct MixedFormReading {
    std::optional<MixedSet> set;
    std::optional<PageMessage> refusal;
};

class PageForm {
public:
    PageForm();

    // ---- What the teacher did ----
    // Each edit returns whether it was taken; one not taken (a control that has no effect, an
    // item not there) changes nothing. An edit taken leaves the chooser naming no unit.
    bool ChooseOperation(int32_t k);
    bool ChooseCarry(int32_t k);
    bool ChooseCount(int32_t k);
    bool ChooseKind(int32_t k);
    bool SetFixing(int32_t box, bool checked);
    // The sheet's form: a blank's place, or a grid of kGridChoices (its size); either ends the
    // other. No grid is chosen for three numbers, whose kind ends the grid.
    bool ChooseBlank(int32_t code);
    bool ChooseGrid(int32_t size);
    bool SetScoreBox(bool checked);
    // 字の大きさ: ふつう (false) or 大きい (true), for every form of sheet.
    bool SetLarge(bool large);
    bool ChooseAnswers(int32_t item);
    bool SetText(PageField field, std::string text);
    // Unit `index` of kUnits, which the chooser then names; -1 (its first line) is not taken.
    bool ChooseUnit(int32_t index);
    // A preset applied as a unit's is: its choices clicked, its ranges, its grid or none; the
    // chooser then names no unit.
    bool ChoosePreset(const Preset& preset);
    // The settings kept by the session's LastToKeep, with their parts; not taken (and nothing
    // changed) when they do not read.
    bool RestoreLast(const std::function<std::optional<std::string>(std::string_view)>& lookup);

    // ---- The form kept on the device ----
    // The form as it stands, under names: every choice, every text as typed (a text that reads
    // to no number too), the unit named, the parts with their counts as typed and their order;
    // what a reload brings back with RestoreDraft, apart from any address.
    std::vector<std::pair<std::string, std::string>> Draft() const;
    // The form a Draft kept, whole; false (and nothing changed) when any of it does not read.
    bool RestoreDraft(const std::function<std::optional<std::string>(std::string_view)>& lookup);

    // ---- The list of parts (a mixed sheet) ----
    // A part made of the form's settings (the 単元 chosen, or as edited) with
    // kNewPartProblems problems, added last (the chooser still names its unit); or why not:
    // the form does not read, or the list holds kMaxParts parts already.
    std::optional<PageMessage> AddPart();
    // Part `index` (from 0) taken out; the list emptied is the page of one setting.
    bool RemovePart(int32_t index);
    // The text of part `index`'s count of problems, read by the typed rule when used.
    bool SetPartCount(int32_t index, std::string text);
    // ならべかた: 0 じゅんに, 1 まぜる.
    bool ChooseOrder(int32_t k);

    // ---- An address shown ----
    // A set's settings, 枚数 and 答え in the controls, every setting the address holds (the
    // chooser then names no unit); the list of parts is left as it is.
    void ShowSet(const SetOptions& set);
    // A mixed set's parts, order, number, 枚数, 答え and score box; the form above is left.
    void ShowMixed(const MixedSet& set);
    // The list of parts emptied: the page of one setting.
    void EmptyList();

    // ---- What it reads to ----
    // The fields as every action reads them.
    FormReading Read() const;
    // The list of parts and the class-set fields.
    MixedFormReading ReadMixed() const;
    // Why the buttons wait for the form above (no operation, no count), or nothing.
    std::optional<PageMessage> ButtonsWait() const;
    // The settings the choices make (the ranges not read).
    Settings InEffect() const;

    // ---- What it holds ----
    const WindowChoices& Choices() const { return choices_; }
    const Settings& Sheet() const { return sheet_; }
    bool GridChosen() const { return sheet_.GridSize != 0; }
    const std::array<std::string, kPageFields>& Texts() const { return texts_; }
    int32_t Answers() const { return answers_; }
    int32_t Unit() const { return unit_; }
    // While the list holds parts, the buttons make the mixed sheet.
    bool MakesMixed() const { return !parts_.empty(); }
    const std::vector<Settings>& PartList() const { return parts_; }  // counts as last read
    const std::vector<std::string>& PartCountTexts() const { return partCounts_; }
    PartOrder Order() const { return order_; }

private:
    // The settings as a preset sets them (model/units.h): the score box and the print's size
    // only with `setsScoreBoxAndLarge`.
    void ApplySettings(const Settings& settings, bool setsRanges, bool setsCount, bool setsNumber,
                       bool setsScoreBoxAndLarge);
    std::optional<PageMessage> ReadSetFields(SetOptions& set) const;
    // The six range fields, or the first refusal.
    std::optional<PageMessage> ReadBounds(std::array<int32_t, 6>& bounds) const;

    WindowChoices choices_;
    Worksheet sheet_;
    std::array<std::string, kPageFields> texts_;
    int32_t answers_ = 2;
    int32_t unit_ = -1;
    std::vector<Settings> parts_;          // each with its count as last read
    std::vector<std::string> partCounts_;  // the texts of the parts' counts
    PartOrder order_ = PartOrder::kParts;
};

// 答え's item for a placement: 0 なし, 1 シートごと, 2 最後にまとめて.
int32_t AnswerItem(AnswerPlacement placement);

}  // namespace hakorune
