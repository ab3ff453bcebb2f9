// Any text the teacher's side is handed as a practice's record (せんせいに みせる) reads or is
// refused in words, never worse. A record that reads writes back to a text that reads as the
// same record and the same sheet; it is marked, or its marking refused in words, and its marks
// cover its sheet: the problems done and those not done are the sheet drawn again, in order.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "handin/handin_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const hakorune::HandinReading read = hakorune::ReadHandin(text);
    if (!read.record) {
        if (read.refusal.empty()) std::abort();
        return 0;
    }
    if (!read.refusal.empty()) std::abort();
    // Written back, it reads as itself, but for settings the words do not say as the page's
    // address says them (a grid's carry rule, say): those read as the address says them, and
    // give the same sheet; from then on the record reads as itself.
    const hakorune::HandinWriting written = hakorune::WriteHandin(*read.record);
    if (!written.refusal.empty()) std::abort();
    const std::optional<hakorune::HandinRecord> again = hakorune::ReadHandin(written.text).record;
    if (!again) std::abort();
    hakorune::HandinRecord same = *again;
    same.set = read.record->set;
    if (same != *read.record ||
        hakorune::PracticeItemsOfSet(again->set, again->sheet) !=
            hakorune::PracticeItemsOfSet(read.record->set, read.record->sheet) ||
        hakorune::ReadHandin(hakorune::WriteHandin(*again).text).record != again)
        std::abort();
    const hakorune::HandinMarks marks = hakorune::MarkHandin(*read.record);
    if (!marks.refusal.empty()) {
        if (!marks.done.empty()) std::abort();
        return 0;
    }
    const std::vector<hakorune::PracticeItem> items =
        hakorune::PracticeItemsOfSet(read.record->set, read.record->sheet);
    if (marks.done.size() != read.record->problems.size() ||
        marks.done.size() + marks.notDone.size() != items.size())
        std::abort();
    for (std::size_t i = 0; i < marks.done.size(); ++i) {
        const hakorune::AnsweredItem& a = marks.done[i];
        if (a.item != items[i] || a.answers != read.record->problems[i].tries ||
            a.right != (a.answers.back() == a.item.expected))
            std::abort();
    }
    return 0;
}
