// The web page's session: everything the page decides, apart from the browser. The page tells
// it what the teacher did (a click, a text typed, an address opened) and shows what it answers:
// the controls, the count line, the address, and which set to draw, print or write.
//
// It is the form (session/page_form.h: the fields, to settings), the set shown
// (session/set_state.h) and the view of the two (session/page_view.h); here the teacher's
// edits and actions are put to them.
//
// One set at a time: the settings, the class-set fields (枚数, 答え), and a seed. プレビュー
// draws the first sheet of a new set, まとめて作る all of it, 印刷 prints the set (made first
// when there is none), PDFをダウンロード writes it (a new one when there is none), and the
// address always says that set, with its seed. An edit that changes what the fields say ends
// the set (EditEndsSet): the sheets drawn go, and the address says the fields without a seed.
//
// A list of up to four parts (まぜたシート) turns the buttons to a mixed sheet (model/mixed.h):
// while it holds parts, the set is the parts' with the class-set fields, its address holds every
// part, and the form above only makes the next part; an empty list is the page of one setting.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "address/share_link.h"
#include "session/page_form.h"
#include "session/page_view.h"
#include "session/set_state.h"
#include "sheet/class_set_pages.h"

namespace hakorune {

// What an action comes to: a refusal, or the set and how much of it to draw (pages 0 to
// drawPages - 1; the whole set for 印刷, none for a PDF or a link).
struct PageDecision {
    std::optional<PageMessage> refusal;
    std::optional<SetOptions> set;
    int32_t drawPages = 0;
    std::string note;               // said beside the sheets: a set shorter than its sheets need
    std::optional<MixedSet> mixed;  // the set of mixed sheets, when the list holds parts
    // Said once the page has drawn the set whole (まとめて作る) or written its PDF, in place of
    // `note`, which it ends with; empty for the other actions.
    std::string done{};
};

// The last settings as the page keeps them: the settings' stored texts, 枚数 and 答え; for a
// set of mixed sheets its first part's texts, and its parts as MixedSettingsText under "mixed".
using PageTexts = std::vector<std::pair<std::string, std::string>>;

class PageSession {
public:
    PageSession() = default;

    // ---- What the teacher did ----
    // As the form's (session/page_form.h), each edit taken ending the set it no longer says.
    void ChooseOperation(int32_t k) { Edit(form_.ChooseOperation(k)); }
    void ChooseCarry(int32_t k) { Edit(form_.ChooseCarry(k)); }
    void ChooseCount(int32_t k) { Edit(form_.ChooseCount(k)); }
    void ChooseKind(int32_t k) { Edit(form_.ChooseKind(k)); }
    void SetFixing(int32_t box, bool checked) { Edit(form_.SetFixing(box, checked)); }
    void ChooseBlank(int32_t code) { Edit(form_.ChooseBlank(code)); }
    void ChooseGrid(int32_t size) { Edit(form_.ChooseGrid(size)); }
    void SetScoreBox(bool checked) { Edit(form_.SetScoreBox(checked)); }
    void SetLarge(bool large) { Edit(form_.SetLarge(large)); }
    void ChooseAnswers(int32_t item) { Edit(form_.ChooseAnswers(item)); }
    void SetText(PageField field, std::string text) {
        Edit(form_.SetText(field, std::move(text)));
    }
    void ChooseUnit(int32_t index) { Edit(form_.ChooseUnit(index)); }
    void ChoosePreset(const Preset& preset) { Edit(form_.ChoosePreset(preset)); }
    // The settings kept by LastToKeep; false (and nothing changed) when they do not read.
    bool RestoreLast(const std::function<std::optional<std::string>(std::string_view)>& lookup);

    // The form as kept on the device (PageForm::Draft), and brought back whole; false (and
    // nothing changed) when it does not read.
    std::vector<std::pair<std::string, std::string>> Draft() const { return form_.Draft(); }
    bool RestoreDraft(const std::function<std::optional<std::string>(std::string_view)>& lookup) {
        const bool taken = form_.RestoreDraft(lookup);
        Edit(taken);
        return taken;
    }

    // ---- The list of parts (a mixed sheet) ----
    // A part of the form's settings added, or why not (PageForm::AddPart).
    std::optional<PageMessage> AddPart();
    void RemovePart(int32_t index) { Edit(form_.RemovePart(index)); }
    void SetPartCount(int32_t index, std::string text) {
        Edit(form_.SetPartCount(index, std::move(text)));
    }
    void ChooseOrder(int32_t k) { Edit(form_.ChooseOrder(k)); }

    // An address opened: its settings, class set and seed shown, or its refusal, nothing
    // changed. With a seed, the set is the one shown, drawn whole unless too many pages
    // (the refusal then names 枚数; the set stays, for a PDF). A mixed address (IsMixedLink)
    // fills the list of parts; any other empties it.
    PageDecision OpenAddress(std::string_view fragment);

    // What `action` makes now; `freshSeed` is the seed of a new set, when one is made.
    PageDecision Decide(PageAction action, uint64_t freshSeed);

    // ---- What the page shows ----
    PageView View() const { return ViewOf(form_); }
    // The address fragment: the set's, with its seed, or the fields' without one; empty while
    // the fields say no set.
    std::string Address() const { return AddressOf(form_, shown_); }
    const std::optional<SetOptions>& Set() const { return shown_.Set(); }
    // The set of mixed sheets shown, while the list holds parts.
    const std::optional<MixedSet>& Mixed() const { return shown_.Mixed(); }
    // The seed of the set shown, of either kind; nothing while none is.
    std::optional<uint64_t> Seed() const { return shown_.Seed(); }
    int32_t DrawnPages() const { return shown_.DrawnPages(); }
    // Counts every change of the set or of what is drawn of it.
    int32_t DrawVersion() const { return shown_.DrawVersion(); }
    // The settings last made with, to keep; empty before any.
    const PageTexts& LastToKeep() const { return last_; }
    // A set made for 印刷 or PDFをダウンロード drawn or written: the page draws as told.
    void Drawn(int32_t pages) { shown_.Drawn(pages); }
    // The drawing of the set stopped by キャンセル: the set ends, as an edit ends it, so that
    // no address, print, link or PDF gives sheets nobody saw. The words to say.
    std::string CancelDrawing();
    // The sheet (0-based) れんしゅう practises when page `page` of the drawn pages is in view:
    // that page's sheet (a key's sheet for a key), or the first when no such page is drawn.
    int32_t PracticeSheet(int32_t page) const { return shown_.SheetOnPage(page); }

    const PageForm& Form() const { return form_; }
    const SetState& Shown() const { return shown_; }

private:
    // An edit of the form, taken or not: one taken ends the set the form no longer says.
    void Edit(bool taken);
    PageDecision MadeMixed(const MixedSet& set, PageAction action);
    // The set `action` makes, kept as the last settings, or why nothing is made.
    PageDecision Made(const SetOptions& set, PageAction action);
    void Keep(const SetOptions& set);
    void KeepMixed(const MixedSet& set);

    PageForm form_;
    SetState shown_;
    PageTexts last_;
};

}  // namespace hakorune
