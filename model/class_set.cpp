#include "model/class_set.h"

#include <algorithm>
#include <unordered_set>

#include "model/blank.h"
#include "model/generator.h"
#include "model/grid.h"
#include "model/rules.h"

namespace hakorune {

namespace {

// Deals problems from shuffled decks of the whole list: a deck is dealt to its end before
// the next begins, so no problem is dealt twice more than another. The shuffle is a
// Fisher-Yates one made lazily, one place per problem dealt.
class Dealer {
public:
    Dealer(const std::vector<TProblem>& all, RandomSource& random)
        : all_(all), random_(random), deck_(all.size()), sheetOf_(all.size(), -1) {
        for (std::size_t k = 0; k < deck_.size(); ++k) deck_[k] = static_cast<uint32_t>(k);
    }

    // One sheet of `size` problems (size <= the list's size), none twice and none `excluded`
    // says the sheet may not hold; fewer when the deck runs out of those.
    std::vector<TProblem> Sheet(int32_t sheet, int32_t size, const SheetExclusion& excluded) {
        std::vector<TProblem> out;
        out.reserve(static_cast<std::size_t>(size));
        std::size_t end = deck_.size();
        bool fresh = false;  // the deck was begun for this sheet
        while (static_cast<int32_t>(out.size()) < size) {
            if (next_ == end) {
                // A deck dealt to its end, or, with exclusions, to the end of this sheet's reach:
                // a new one; if even a new one holds nothing for this sheet, it stays short.
                if (fresh) break;
                end = NewDeck(sheet);
                fresh = true;
                continue;
            }
            const std::size_t pick = next_ + random_.R(static_cast<uint32_t>(end - next_));
            if (excluded && excluded(sheet, all_[deck_[pick]])) {
                std::swap(deck_[pick], deck_[--end]);  // left for the sheets after this one
                continue;
            }
            std::swap(deck_[next_], deck_[pick]);
            const uint32_t index = deck_[next_++];
            sheetOf_[index] = sheet;
            out.push_back(all_[index]);
        }
        return out;
    }

private:
    // Starts the next deck. Problems the sheet being dealt already holds go to the deck's
    // end, out of this sheet's reach; returns where its reach ends.
    std::size_t NewDeck(int32_t sheet) {
        next_ = 0;
        std::size_t end = deck_.size();
        for (std::size_t k = 0; k < end;) {
            if (sheetOf_[deck_[k]] == sheet) {
                std::swap(deck_[k], deck_[--end]);
            } else {
                ++k;
            }
        }
        return end;
    }

    const std::vector<TProblem>& all_;
    RandomSource& random_;
    std::vector<uint32_t> deck_;
    std::vector<int32_t> sheetOf_;  // the sheet a problem was last dealt to
    std::size_t next_ = 0;
};

struct ProblemHash {
    std::size_t operator()(const TProblem& p) const {
        uint64_t h = static_cast<uint32_t>(p.First);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(p.Second);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(p.Third);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

// Too many problems to list: candidates drawn and tested as the generator does, and repeats
// anywhere in the set rejected. Once every admissible problem has appeared, a new round
// begins. When 10000 candidates in a row are rejected, the rest are drawn from the
// admissible problems directly.
void DrawUnlisted(const Settings& settings, int32_t perSheet, int32_t sheets, RandomSource& random,
                  const SheetExclusion& excluded, ClassSet& set) {
    const CandidateRules rules = CandidateRules::Of(settings);
    // Problems compare on First, Second and Third only; the hashed copy keeps those.
    auto key = [&](const TProblem& p) {
        return TProblem{p.First, p.Second, 0, rules.ThreeTerms ? p.Third : 0};
    };
    std::unordered_set<TProblem, ProblemHash> seen;
    std::unique_ptr<AdmissibleIndex> direct;  // made when the candidates fail
    for (int32_t s = 0; s < sheets; ++s) {
        std::vector<TProblem> sheet;
        sheet.reserve(static_cast<std::size_t>(perSheet));
        int32_t rejections = 0;
        while (static_cast<int32_t>(sheet.size()) < perSheet) {
            TProblem p;
            if (direct) {
                p = direct->Draw(random);
            } else {
                rules.Draw(p, random);
            }
            const bool inSheet =
                std::any_of(sheet.begin(), sheet.end(),
                            [&](const TProblem& q) { return rules.Same(p, q); }) ||
                (excluded && excluded(s, p));
            if (!rules.Passes(p) || inSheet || !seen.insert(key(p)).second) {
                if (!direct && ++rejections >= MaxTries) {
                    direct = std::make_unique<AdmissibleIndex>(settings);
                }
                continue;
            }
            rejections = 0;
            sheet.push_back(p);
            if (seen.size() == set.admissible) seen.clear();
        }
        set.sheets.push_back(std::move(sheet));
    }
}

}  // namespace

namespace {

ClassSet DrawProblems(const Settings& settings, int32_t problemsPerSheet, int32_t sheets,
                      RandomSource& random, const SheetExclusion& excluded) {
    ClassSet set;
    set.admissible = CountAdmissible(settings);
    problemsPerSheet = std::max(problemsPerSheet, 0);
    sheets = std::max(sheets, 0);
    std::vector<TProblem> all;
    if (!ListAdmissible(settings, all)) {
        set.sheets.reserve(static_cast<std::size_t>(sheets));
        DrawUnlisted(settings, problemsPerSheet, sheets, random, excluded, set);
        return set;
    }
    set.sheets.reserve(static_cast<std::size_t>(sheets));
    if (all.size() < static_cast<std::size_t>(problemsPerSheet)) {
        // Every sheet holds every problem, each sheet shuffled on its own.
        set.shortSheets = true;
        for (int32_t s = 0; s < sheets; ++s) {
            std::vector<TProblem> sheet = all;
            if (excluded) {
                std::erase_if(sheet, [&](const TProblem& p) { return excluded(s, p); });
            }
            for (std::size_t k = 0; k + 1 < sheet.size(); ++k) {
                const std::size_t pick = k + random.R(static_cast<uint32_t>(sheet.size() - k));
                std::swap(sheet[k], sheet[pick]);
            }
            set.sheets.push_back(std::move(sheet));
        }
        return set;
    }
    Dealer dealer(all, random);
    for (int32_t s = 0; s < sheets; ++s) {
        set.sheets.push_back(dealer.Sheet(s, problemsPerSheet, excluded));
    }
    return set;
}

}  // namespace

ClassSet DrawClassSet(const Settings& settings, int32_t problemsPerSheet, int32_t sheets,
                      RandomSource& random) {
    return DrawClassSet(settings, problemsPerSheet, sheets, random, SheetExclusion{});
}

ClassSet DrawClassSet(const Settings& settings, int32_t problemsPerSheet, int32_t sheets,
                      RandomSource& random, const SheetExclusion& excluded) {
    if (IsGrid(settings)) {
        // Each sheet its own heads; every pair of heads is a cell the grid may hold.
        ClassSet set;
        if (CheckGrid(settings) != GridFit::kFits) return set;
        set.admissible = static_cast<ProblemTally>(RangeWidth(settings.FirstMin, settings.FirstMax)) *
                         static_cast<ProblemTally>(RangeWidth(settings.SecondMin, settings.SecondMax));
        for (int32_t s = 0; s < sheets; ++s) set.sheets.push_back(DrawGridHeads(settings, random));
        return set;
    }
    ClassSet set = DrawProblems(settings, problemsPerSheet, sheets, random, excluded);
    if (MixesBlanks(settings)) {
        set.blanks.reserve(set.sheets.size());
        for (const std::vector<TProblem>& sheet : set.sheets) {
            set.blanks.push_back(DrawBlankPlaces(static_cast<int32_t>(sheet.size()), random));
        }
    }
    return set;
}

AnswerPlacement AnswerPlacementOfChoice(int32_t item) {
    switch (item) {
        case 0: return AnswerPlacement::kNone;
        case 1: return AnswerPlacement::kAfterEach;
        default: return AnswerPlacement::kAtEnd;
    }
}

}  // namespace hakorune
