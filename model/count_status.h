// The line under the settings window that says, as the teacher types and clicks, how many
// distinct problems the settings admit, or why it cannot tell.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/field_reading.h"
#include "model/settings.h"
#include "model/settings_rules.h"
#include "model/worksheet.h"

namespace hakorune {

struct CountQuery {
    // An operation or a three-number kind has been chosen; before that the line is empty.
    bool chosen = false;
    // The operation, carry rule, mode and kind, and digit-fixing boxes in effect; the bounds
    // are taken from `fields`.
    Settings settings;
    RangeTexts fields;                       // the texts of Edit1 to Edit6
    int32_t wanted = 0;                      // the count chosen (10 or 20); 0: none chosen
};

struct CountStatus {
    std::string text;   // empty: nothing to show
    bool warn = false;  // shown in red: fewer problems than the count chosen

    friend bool operator==(const CountStatus&, const CountStatus&) = default;
};

// The line's text for a query is DescribeCount (texts/count_line.h), from the texts table.

// The query for the window's choices over its worksheet and the six range texts: nothing is
// counted before an operation or a kind is chosen (the ranges open with the first operation
// and stay open).
CountQuery WindowCountQuery(const WindowChoices& choices, const Worksheet& sheet,
                            const RangeTexts& fields);

// The problems a sheet gets for the item chosen in "問題数" (0: 10問, 1: 20問); 0 when none is
// chosen (-1).
int32_t ProblemsOfCountItem(int32_t item);

}  // namespace hakorune
