#include "model/count_status.h"

namespace hakorune {

CountQuery WindowCountQuery(const WindowChoices& choices, const Worksheet& sheet,
                            const RangeTexts& fields) {
    CountQuery query;
    query.chosen = choices.ThreeTermKind >= 0 || choices.RangesEnabled;
    query.settings = ChoicesInEffect(choices, sheet);
    query.fields = fields;
    query.wanted = ProblemsOfCountItem(choices.Count);
    return query;
}

int32_t ProblemsOfCountItem(int32_t item) { return item >= 0 ? 10 * item + 10 : 0; }

}  // namespace hakorune
