// The set the page shows: one at a time, of one setting or of mixed sheets (model/mixed.h),
// with its seed; how many of its pages are drawn; and a count the page redraws by. The form
// (session/page_form.h) says what is to be made; this holds what was made, until an edit of
// the form ends it (EditEndsSet).
#pragma once

#include <cstdint>
#include <optional>

#include "address/share_link.h"
#include "session/page_form.h"
#include "sheet/class_set_pages.h"

namespace hakorune {

class SetState {
public:
    // The set of one setting shown, or nothing.
    const std::optional<SetOptions>& Set() const { return set_; }
    // The set of mixed sheets shown, or nothing; never both.
    const std::optional<MixedSet>& Mixed() const { return mixed_; }
    bool Shows() const { return set_ || mixed_; }
    // Whether `set` is the set shown, its seed aside.
    bool ShowsSame(const SetOptions& set) const;
    bool ShowsSame(const MixedSet& set) const;
    // The seed of the set shown; nothing when no set is.
    std::optional<uint64_t> Seed() const;
    // Its pages drawn, from the first; 0 while none is.
    int32_t DrawnPages() const { return drawn_; }
    // Counts every change of the set or of what is drawn of it.
    int32_t DrawVersion() const { return drawVersion_; }

    // `set` shown, pages 0 to `pages` - 1 of it drawn; the set before, of either kind, gone.
    void Show(const SetOptions& set, int32_t pages);
    void Show(const MixedSet& set, int32_t pages);
    // The page drew (or wrote) `pages` of the set as told.
    void Drawn(int32_t pages);
    // No set shown, nothing drawn.
    void End();

    // The sheet (0-based) on page `page` of the drawn pages (a key's sheet for a key); the
    // first when no such page is drawn.
    int32_t SheetOnPage(int32_t page) const;

private:
    std::optional<SetOptions> set_;
    std::optional<MixedSet> mixed_;
    int32_t drawn_ = 0;
    int32_t drawVersion_ = 0;
};

// Whether an edit that left the form as `form` ends the set `shown` holds: the set made of the
// form before. It does unless the form still reads to that set, seed aside: a set of one
// setting while the list holds no parts and the fields say the same settings, 枚数 and 答え
// (typed otherwise or not: "０５" is 5); a mixed set while the list holds the same parts (their
// counts as read), order, number, 枚数, 答え and score box, whatever the form above them says.
bool EditEndsSet(const PageForm& form, const SetState& shown);

}  // namespace hakorune
