// The web page's session: everything the page decides, apart from the browser. The page tells
// it what the teacher did (a click, a text typed, an address opened) and shows what it answers:
// the controls, the count line, the address, and which set to draw, print or write.
//
// One set at a time: the settings, the class-set fields (枚数, 答え), and a seed. プレビュー
// draws the first sheet of a new set, まとめて作る all of it, 印刷 prints the set (made first
// when there is none), PDFをダウンロード writes it (a new one when there is none), and the
// address always says that set, with its seed. An edit that changes what the fields say ends
// the set: the sheets drawn go, and the address says the fields without a seed.
//
// A list of up to four parts (まぜたシート) turns the buttons to a mixed sheet (model/mixed.h):
// while it holds parts, the set is the parts' with the class-set fields, its address holds every
// part, and the form above only makes the next part; an empty list is the page of one setting.
//
// The page is our own face: its fields read numbers by the typed rule (full-width digits,
// blanks around), the controls show the carry rule and the heading that are made, and a
// control that has no effect is disabled.
//
// The sheet's form is one choice: the blank's place (model/blank.h) or a 百ます grid
// (model/grid.h). A grid reads the operation, the ranges and the numbers only: the carry rule,
// the digit-fixing boxes, the count and the score box are disabled while it is chosen (their
// marks stay, for the sheets after), the page says so, and its set holds the settings as the
// grid reads them (GridReads), which is what its address says.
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

namespace hakorune {

struct Preset;

// The page's text fields; 問題番号 and はじめの問題No. hold one text, shown in both.
enum class PageField {
    kFirstMin,
    kFirstMax,
    kSecondMin,
    kSecondMax,
    kAnswerMin,
    kAnswerMax,
    kNumber,       // 問題番号
    kSheets,       // 枚数
    kFirstNumber,  // はじめの問題No.
    kNone,         // a message about no field
};
inline constexpr std::size_t kPageFields = 9;

// The page's caption of a field ("第1項の最小", "枚数").
std::string_view PageFieldCaption(PageField field);

struct PageMessage {
    PageField field = PageField::kNone;  // the field to focus
    std::string text;
    friend bool operator==(const PageMessage&, const PageMessage&) = default;
};

// A part of a mixed sheet as the list shows it.
struct PagePart {
    std::string words;      // PartCaption, with the count as its text reads
    std::string count;      // the text of its count of problems, as typed
    std::string countLine;  // its admissible problems, named with the part
    bool countWarn = false;
    friend bool operator==(const PagePart&, const PagePart&) = default;
};

// A part's settings in the pupils' words: 「たしざん 1～9＋1～9 こたえ2～10 10もん」, the
// carry rule named when it is not mixed, a three-number part by its unit; a range of one
// number as the number. The window's dialog counts in its own word beside its count line:
// 「… 10問」.
enum class CountWord { kPupils, kWindow };
std::string PartCaption(const Settings& part, CountWord word = CountWord::kPupils);

// The count of problems a part added to the list starts with: two such parts make a sheet.
inline constexpr int32_t kNewPartProblems = 10;

// What the page's controls show.
struct PageView {
    WindowChoices choices;  // the radio groups and boxes as checked
    bool rangesEnabled = false;
    bool carryEnabled = true;
    bool fixingEnabled = true;
    bool blankEnabled = true;
    bool countEnabled = true;
    bool scoreBoxEnabled = true;
    bool buttonsEnabled = false;  // プレビュー, まとめて作る, 印刷, PDFをダウンロード
    std::string buttonsWhy;  // why they are disabled
    std::string sign;        // between the first two ranges
    std::string countLine;
    bool countWarn = false;
    int32_t unit = -1;  // the unit the chooser names; -1 its first line
    std::array<std::string, kPageFields> texts;
    int32_t answers = 2;  // 答え: 0 なし, 1 シートごと, 2 最後にまとめて
    int32_t blankPlace = 0;
    bool scoreBox = false;
    int32_t gridSize = 0;  // the grid chosen for the sheet's form; 0 none (blankPlace is)
    std::string gridNote;  // with a grid: what it does not read, said beside the choices
    // The list of parts of a mixed sheet; empty: the page makes sheets of the one setting.
    std::vector<PagePart> parts;
    bool addPartEnabled = true;  // 「パートをたす」: fewer than kMaxParts parts
    int32_t order = 0;           // ならべかた: 0 じゅんに, 1 まぜる (kOrderCaptions)
    // The class set's summary, part by part (MixedSetSummary), while the parts' counts and
    // 枚数 read; and whether a part of it is to be shown as a warning.
    std::vector<std::string> partSummary;
    bool partSummaryWarn = false;
    bool large = false;    // 字の大きさ：大きい
};

// kPractice: れんしゅう and れんしゅうのリンクをコピー, which take the set there is (its first
// sheet drawn when a new one is made).
enum class PageAction { kPreview, kMake, kPrint, kDownload, kCopyLink, kPractice };

// What an action comes to: a refusal, or the set and how much of it to draw (pages 0 to
// drawPages - 1; the whole set for 印刷, none for a PDF or a link).
struct PageDecision {
    std::optional<PageMessage> refusal;
    std::optional<SetOptions> set;
    int32_t drawPages = 0;
    std::string note;               // said beside the sheets: a set shorter than its sheets need
    std::optional<MixedSet> mixed;  // the set of mixed sheets, when the list holds parts
};

// The last settings as the page keeps them: the settings' stored texts, 枚数 and 答え; for a
// set of mixed sheets its first part's texts, and its parts as MixedSettingsText under "mixed".
using PageTexts = std::vector<std::pair<std::string, std::string>>;

class PageSession {
public:
    PageSession();

    // ---- What the teacher did ----
    void ChooseOperation(int32_t k);
    void ChooseCarry(int32_t k);
    void ChooseCount(int32_t k);
    void ChooseKind(int32_t k);
    void SetFixing(int32_t box, bool checked);
    // The sheet's form: a blank's place, or a grid of kGridChoices (its size); either ends the
    // other. No grid is chosen for three numbers, whose kind ends the grid.
    void ChooseBlank(int32_t code);
    void ChooseGrid(int32_t size);
    void SetScoreBox(bool checked);
    // 字の大きさ: ふつう (false) or 大きい (true), for every form of sheet.
    void SetLarge(bool large);
    void ChooseAnswers(int32_t item);
    void SetText(PageField field, std::string text);
    // Unit `index` of kUnits; -1 (the chooser's first line) changes nothing.
    void ChooseUnit(int32_t index);
    // A preset applied as a unit's is (ChooseUnit's work): its choices clicked, its ranges,
    // its grid or none; the chooser then names no unit.
    void ChoosePreset(const Preset& preset);
    // The settings kept by LastToKeep; false (and nothing changed) when they do not read.
    bool RestoreLast(const std::function<std::optional<std::string>(std::string_view)>& lookup);

    // ---- The list of parts (a mixed sheet) ----
    // A part made of the form's settings (the 単元 chosen, or as edited) with
    // kNewPartProblems problems, added last; or why not: the form does not read, or the list
    // holds kMaxParts parts already.
    std::optional<PageMessage> AddPart();
    // Part `index` (from 0) taken out; the list emptied is the page of one setting.
    void RemovePart(int32_t index);
    // The text of part `index`'s count of problems, read by the typed rule when used.
    void SetPartCount(int32_t index, std::string text);
    // ならべかた: 0 じゅんに, 1 まぜる.
    void ChooseOrder(int32_t k);

    // An address opened: its settings, class set and seed shown, or its refusal, nothing
    // changed. With a seed, the set is the one shown, drawn whole unless too many pages
    // (the refusal then names 枚数; the set stays, for a PDF). A mixed address (IsMixedLink)
    // fills the list of parts; any other empties it.
    PageDecision OpenAddress(std::string_view fragment);

    // What `action` makes now; `freshSeed` is the seed of a new set, when one is made.
    PageDecision Decide(PageAction action, uint64_t freshSeed);

    // ---- What the page shows ----
    PageView View() const;
    // The address fragment: the set's, with its seed, or the fields' without one; empty while
    // the fields say no set.
    std::string Address() const;
    const std::optional<SetOptions>& Set() const { return set_; }
    // The set of mixed sheets shown, while the list holds parts.
    const std::optional<MixedSet>& Mixed() const { return mixed_; }
    int32_t DrawnPages() const { return drawn_; }
    // Counts every change of the set or of what is drawn of it.
    int32_t DrawVersion() const { return drawVersion_; }
    // The settings last made with, to keep; empty before any.
    const PageTexts& LastToKeep() const { return last_; }
    // A set made for 印刷 or PDFをダウンロード drawn or written: the page draws as told.
    void Drawn(int32_t pages);
    // The sheet (0-based) れんしゅう practises when page `page` of the drawn pages is in view:
    // that page's sheet (a key's sheet for a key), or the first when no such page is drawn.
    int32_t PracticeSheet(int32_t page) const;

private:
    // The fields as `action` reads them: the set without a seed, or the first refusal.
    struct Read {
        std::optional<SetOptions> set;
        std::optional<PageMessage> refusal;
    };
    Read ReadFields(PageAction action) const;
    // The class-set fields (問題番号 or はじめの問題No., 枚数, 答え) into `set`, or the first
    // refusal.
    std::optional<PageMessage> ReadSetFields(PageAction action, SetOptions& set) const;
    struct MixedRead {
        std::optional<MixedSet> set;
        std::optional<PageMessage> refusal;
    };
    // The list of parts and the class-set fields as `action` reads them.
    MixedRead ReadMixed(PageAction action) const;
    PageDecision MadeMixed(const MixedSet& set, PageAction action);
    void ShowMixed(const MixedSet& set, int32_t pages);
    void PartsView(PageView& v) const;
    // The set `action` makes, kept as the last settings, or why nothing is made.
    PageDecision Made(const SetOptions& set, PageAction action);
    Settings InEffect() const;
    void Edited();
    void ApplySettings(const Settings& settings, bool setsRanges, bool setsCount, bool setsNumber,
                       bool setsScoreBox);
    void ShowSet(const SetOptions& set, int32_t pages);
    void Keep(const SetOptions& set);
    void KeepMixed(const MixedSet& set);
    std::optional<PageMessage> ButtonsWait() const;
    bool GridChosen() const { return sheet_.GridSize != 0; }

    WindowChoices choices_;
    Worksheet sheet_;
    std::array<std::string, kPageFields> texts_;
    int32_t answers_ = 2;
    int32_t unit_ = -1;
    std::optional<SetOptions> set_;
    std::vector<Settings> parts_;          // each with its count as last read
    std::vector<std::string> partCounts_;  // the texts of the parts' counts
    PartOrder order_ = PartOrder::kParts;
    std::optional<MixedSet> mixed_;
    int32_t drawn_ = 0;
    int32_t drawVersion_ = 0;
    PageTexts last_;
};

}  // namespace hakorune
