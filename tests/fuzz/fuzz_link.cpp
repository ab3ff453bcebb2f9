// Any text as the page's address (address/share_link.h), read as a sheet of one setting and as
// a mixed sheet:
// - it reads to a set or is refused in words, never both, never neither;
// - "practice" is seen wherever it stands, and a set that reads reads the same with it added;
// - a set that reads is written to an address that reads back with every choice the address
//   writes (the ranges, the sheets, keys, seed, number, grid, large print; the carry, fix, kind,
//   count and form where its sheets read them), and that address is written and read again to
//   the very same set and text;
// - a mixed sheet reads the same in either language, its kept settings text reads back to its
//   settings, and an address with a part= is never read as a sheet of one setting.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "address/share_link.h"
#include "model/grid.h"
#include "model/settings_text.h"

using namespace hakorune;

namespace {

std::vector<std::string_view> AddressParts(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == '&') {
            if (at > start) parts.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    }
    return parts;
}

// What LinkOf writes of `read`, held by `back`.
bool KeepsWhatIsWritten(const SetOptions& read, const SetOptions& back) {
    const Settings& a = read.settings;
    const Settings& b = back.settings;
    if (read.sheets != back.sheets || read.answers != back.answers || read.seed != back.seed ||
        a.Operation != b.Operation || a.FirstMin != b.FirstMin || a.FirstMax != b.FirstMax ||
        a.SecondMin != b.SecondMin || a.SecondMax != b.SecondMax || a.AnswerMin != b.AnswerMin ||
        a.AnswerMax != b.AnswerMax || a.ProblemNumber != b.ProblemNumber ||
        a.GridSize != b.GridSize || a.Large != b.Large)
        return false;
    if (IsGrid(a)) return true;
    if (a.ProblemCount != b.ProblemCount || a.BlankPlace != b.BlankPlace ||
        a.ScoreBox != b.ScoreBox || a.ThreeTermMode != b.ThreeTermMode)
        return false;
    if (a.ThreeTermMode == 1) return a.ThreeTermKind == b.ThreeTermKind;
    return a.CarryMode == b.CarryMode && a.Fixing == b.Fixing;
}

void CheckLink(std::string_view text) {
    const LinkReading read = ReadLink(text);
    if (read.set.has_value() == !read.refusal.empty()) std::abort();
    bool practice = false;
    for (std::string_view part : AddressParts(text)) practice = practice || part == kPracticeWord;
    if (read.practice != practice) std::abort();
    if (IsMixedLink(text) && read.set) std::abort();
    if (!read.set) return;

    const std::string written = LinkOf(*read.set);
    const LinkReading back = ReadLink(written);
    if (!back.set || back.practice || !KeepsWhatIsWritten(*read.set, *back.set)) std::abort();
    const LinkReading again = ReadLink(LinkOf(*back.set));
    if (!again.set || *again.set != *back.set || LinkOf(*again.set) != written) std::abort();

    if (!practice) {
        const LinkReading practised = ReadLink(std::string(text) + "&practice");
        if (!practised.set || !practised.practice || *practised.set != *read.set) std::abort();
    }
}

void CheckMixedLink(std::string_view text) {
    const MixedLinkReading read = ReadMixedLink(text);
    if (read.set.has_value() == !read.refusal.empty()) std::abort();
    const MixedLinkReading english = ReadMixedLink(text, Language::kEnglish);
    if (english.set != read.set || english.refusal.empty() != read.refusal.empty()) std::abort();
    if (!read.set) return;
    if (!IsMixedLink(text)) std::abort();

    const MixedSet& set = *read.set;
    const std::string written = MixedLinkOf(set);
    const MixedLinkReading back = ReadMixedLink(written);
    if (!back.set) std::abort();
    const MixedSettings& a = set.settings;
    const MixedSettings& b = back.set->settings;
    if (back.set->sheets != set.sheets || back.set->answers != set.answers ||
        back.set->seed != set.seed || a.order != b.order || a.ProblemNumber != b.ProblemNumber ||
        a.ScoreBox != b.ScoreBox || a.parts.size() != b.parts.size())
        std::abort();
    for (std::size_t i = 0; i < a.parts.size(); ++i) {
        if (PartText(a.parts[i], ";") != PartText(b.parts[i], ";")) std::abort();
    }
    const MixedLinkReading again = ReadMixedLink(MixedLinkOf(*back.set));
    if (again.set != back.set || MixedLinkOf(*again.set) != written) std::abort();

    if (MixedSettingsOfText(MixedSettingsText(b)) != b) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckLink(text);
    CheckMixedLink(text);
    return 0;
}
