// The worksheet state: the settings the teacher makes, the problem set drawn from them
// and the printer page size. The program keeps one instance (TheWorksheet()); the
// generator and the layout take the instance they work on as a parameter.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

#include "model/settings.h"

namespace hakorune {

// One problem. Answer is used by two-number problems only, Third by three-number ones;
// a field the current mode does not set keeps what an earlier generation left there.
struct TProblem {
    int32_t First = 0;
    int32_t Second = 0;
    int32_t Answer = 0;
    int32_t Third = 0;

    friend bool operator==(const TProblem&, const TProblem&) = default;
};

// The twenty problem slots, numbered 1 to 20 as the sheet numbers them.
class ProblemSlots {
public:
    static constexpr int32_t kCount = 20;

    TProblem& operator[](int32_t slot) { return slots_[Index(slot)]; }
    const TProblem& operator[](int32_t slot) const { return slots_[Index(slot)]; }

private:
    // The only place where the 1-based slot number meets the 0-based storage.
    static std::size_t Index(int32_t slot) {
        assert(slot >= 1 && slot <= kCount);
        return static_cast<std::size_t>(slot - 1);
    }
    std::array<TProblem, kCount> slots_{};
};

// Each slot's place of the blank on a mixed sheet (model/blank.h), numbered as the problems.
class BlankSlots {
public:
    int32_t& operator[](int32_t slot) { return places_[Index(slot)]; }
    int32_t operator[](int32_t slot) const { return places_[Index(slot)]; }

private:
    static std::size_t Index(int32_t slot) {
        assert(slot >= 1 && slot <= ProblemSlots::kCount);
        return static_cast<std::size_t>(slot - 1);
    }
    std::array<int32_t, ProblemSlots::kCount> places_{};
};

// The most parts a mixed sheet has (model/mixed.h).
inline constexpr int32_t kMaxParts = 4;

// The settings (the digit-fixing boxes among them, which the generator reads here) with
// the problem set drawn from them and the page it is printed on.
struct Worksheet : Settings {
    // Every setting 0, the state before the window's first click: the handlers write a
    // setting when it is chosen, so a group never clicked counts as its item 0 (no carry, for
    // one), and the count and the sheet number are 0 until they are read.
    Worksheet()
        : Settings{.CarryMode = 0, .ThreeTermKind = 0, .ProblemCount = 0, .ProblemNumber = 0} {}
    // The settings, with empty problem slots and no page size.
    explicit Worksheet(const Settings& settings) : Settings(settings) {}

    // ProblemCount (a setting) says how many slots, from 1, hold the current set.
    ProblemSlots Problems;
    int32_t PageWidth = 0;  // printable page, printer device units
    int32_t PageHeight = 0;
    BlankSlots SlotBlanks;  // read when BlankPlace is mixed, and on every mixed sheet

    // A mixed sheet (model/mixed.h): PartCount parts, each with its own settings, and each
    // slot's part (0-based); its slots' places of the blank are in SlotBlanks. A sheet of one
    // setting has PartCount 0.
    int32_t PartCount = 0;
    std::array<Settings, kMaxParts> PartSettings{};
    std::array<int32_t, ProblemSlots::kCount> SlotParts{};
};

// The settings slot `slot` is shown by: its part's on a mixed sheet, the sheet's own otherwise.
const Settings& SlotSettings(const Worksheet& sheet, int32_t slot);

// The program-wide instance the windows share.
Worksheet& TheWorksheet();

// A worksheet holding `problems` (at most 20) as its set, numbered `number`, with the
// settings' operation and mode so that it is drawn as the window would draw it.
Worksheet SheetOf(const Settings& settings, const TProblem* problems, int32_t count,
                  int32_t number);

// The answer of problem `p` under these settings: the stored Answer of a two-number problem;
// for three numbers, computed from the numbers and the kind's signs (32-bit wrap).
int32_t AnswerOf(const Worksheet& sheet, const TProblem& p);

// The answer of slot `slot`, by the settings it is shown by (SlotSettings).
int32_t AnswerAt(const Worksheet& sheet, int32_t slot);

}  // namespace hakorune
