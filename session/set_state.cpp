/*
 * Holds the one set shown, of either kind, with the number of its pages drawn and a version that
 * rises when either changes. Show replaces the set, Drawn changes only the page count, and End
 * clears both. EditEndsSet only answers whether an edited form has left the set behind; ending it
 * is up to the caller.
 */
#include "session/set_state.h"

#include <vector>

namespace hakorune {

namespace {

// The seed is left out because the form's fields do not say one.
bool SameSet(const SetOptions& a, const SetOptions& b) {
    return a.settings == b.settings && a.sheets == b.sheets && a.answers == b.answers;
}

bool SameMixed(const MixedSet& a, const MixedSet& b) {
    return a.settings == b.settings && a.sheets == b.sheets && a.answers == b.answers;
}

}  // namespace

bool SetState::ShowsSame(const SetOptions& set) const { return set_ && SameSet(*set_, set); }

bool SetState::ShowsSame(const MixedSet& set) const { return mixed_ && SameMixed(*mixed_, set); }

std::optional<uint64_t> SetState::Seed() const {
    if (set_) return set_->seed;
    if (mixed_) return mixed_->seed;
    return std::nullopt;
}

void SetState::Show(const SetOptions& set, int32_t pages) {
    // Compared before the members are overwritten, or no change would be seen. Showing an equal
    // set again with the same page count leaves the version alone; going from 1 page to 10 raises
    // it by one.
    if (!set_ || !(*set_ == set) || drawn_ != pages) ++drawVersion_;
    set_ = set;
    mixed_.reset();
    drawn_ = pages;
}

void SetState::Show(const MixedSet& set, int32_t pages) {
    if (!mixed_ || !(*mixed_ == set) || drawn_ != pages) ++drawVersion_;
    mixed_ = set;
    set_.reset();
    drawn_ = pages;
}

void SetState::Drawn(int32_t pages) {
    if (pages == drawn_) return;
    drawn_ = pages;
    ++drawVersion_;
}

void SetState::End() {
    // Ending when nothing is shown leaves the version as it is, so it asks for no redraw.
    if (!Shows()) return;
    set_.reset();
    mixed_.reset();
    drawn_ = 0;
    ++drawVersion_;
}

int32_t SetState::SheetOnPage(int32_t page) const {
    // Pages count from 0: with 3 drawn, page 2 is looked up and page 3 falls back to sheet 0.
    if ((!set_ && !mixed_) || page < 0 || page >= drawn_) return 0;
    const std::vector<PagePlace> order =
        set_ ? PagesOf(set_->settings, set_->sheets, set_->answers)
             : PagesOf(mixed_->settings, mixed_->sheets, mixed_->answers);
    return page < static_cast<int32_t>(order.size()) ? order[static_cast<std::size_t>(page)].sheet
                                                     : 0;
}

// A change of kind ends the set without comparing anything. Otherwise the form is read anew, and a
// form that reads to no set ends it too.
bool EditEndsSet(const PageForm& form, const SetState& shown) {
    if (shown.Set()) {
        if (form.MakesMixed()) return true;
        const FormReading read = form.Read();
        return !read.set || !shown.ShowsSame(*read.set);
    }
    if (shown.Mixed()) {
        if (!form.MakesMixed()) return true;
        const MixedFormReading read = form.ReadMixed();
        return !read.set || !shown.ShowsSame(*read.set);
    }
    return false;
}

}  // namespace hakorune
