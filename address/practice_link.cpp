#include "address/practice_link.h"

#include "address/share_link.h"
#include "base/convert.h"
#include "model/grid.h"

namespace hakorune {

std::string PracticeAddressOf(const SetOptions& set) {
    std::string address = LinkOf(set);
    if (IsGrid(set.settings)) {
        const LinkReading said = ReadLink(address);
        if (!said.set || said.set->settings.GridSize != set.settings.GridSize)
            address += "&grid=" + IntToStr(set.settings.GridSize);
    }
    return address;
}

std::string PracticeLinkOf(const SetOptions& set, int32_t sheet) {
    return PracticeAddressOf(set) + "&" + std::string(kSheetPart) +
           std::to_string(int64_t{set.settings.ProblemNumber} + sheet) + "&" +
           std::string(kPracticeWord);
}

}  // namespace hakorune
