// Any text read as a part's words is either refused, naming the part, or read to settings whose
// words read back to the same words; read as a mixed sheet's address, it is refused or gives a
// set whose address reads back to the same address. Nothing a reading takes can crash it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "address/settings_reading.h"
#include "address/share_link.h"

using namespace hakorune;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> words = PartWordsOf(text);
    for (std::string_view word : words) {
        if (word.empty() || word.find(' ') != std::string_view::npos) std::abort();
    }
    const Reading<Settings> read = ReadPartWords(words, 3);
    if (read.value.has_value() == read.refusal.has_value()) std::abort();
    if (read.value) {
        const std::string written = PartText(*read.value, " ");
        const Reading<Settings> again = ReadPartWords(PartWordsOf(written), 3);
        if (!again.value || PartText(*again.value, " ") != written) std::abort();
    } else if (read.refusal->facts.part != 3 ||
               read.refusal->Text(Language::kEnglish).rfind("part 3", 0) != 0 ||
               read.refusal->Text(Language::kJapanese).empty()) {
        std::abort();
    }

    const MixedLinkReading link = ReadMixedLink(text);
    if (link.set.has_value() == !link.refusal.empty()) std::abort();
    if (link.set) {
        const std::string address = MixedLinkOf(*link.set);
        const MixedLinkReading back = ReadMixedLink(address);
        if (!back.set || MixedLinkOf(*back.set) != address) std::abort();
    }
    return 0;
}
