// What the teacher chose, as a value of its own: apart from the problem set it produces and
// from the page it is printed on. The window, the class-set dialog, the command line and the
// stored last settings all speak in this value.
#pragma once

#include <cstdint>

#include "model/worksheet.h"

namespace hakorune {

// The digit-fixing check boxes: numbers rounded toward zero to a multiple of 10 or 100.
struct DigitFixing {
    // The window's boxes ckb1..ckb4 are these four, in this order; the stored settings keep the
    // box names as their keys.
    bool FirstEndsIn0 = false;
    bool SecondEndsIn0 = false;
    bool FirstEndsIn00 = false;
    bool SecondEndsIn00 = false;

    friend bool operator==(const DigitFixing&, const DigitFixing&) = default;
};

struct Settings {
    int32_t Operation = kAddition;  // kAddition or kSubtraction; the heading in three-number mode
    int32_t CarryMode = kMixedCarry;
    int32_t ThreeTermMode = 0;  // 1: three-number problems of ThreeTermKind
    int32_t ThreeTermKind = kAddAdd;
    int32_t FirstMin = 0;
    int32_t FirstMax = 0;
    int32_t SecondMin = 0;
    int32_t SecondMax = 0;
    int32_t AnswerMin = 0;  // the bounds may come in either order
    int32_t AnswerMax = 0;
    DigitFixing Fixing;
    int32_t ProblemCount = 20;  // problems on a sheet: 10 or 20
    int32_t ProblemNumber = 1;  // the (first) sheet number
    int32_t BlankPlace = 0;     // a code of model/blank.h: 0 the answer, as the sheet always was
    bool ScoreBox = false;      // a box for the score at the top right

    friend bool operator==(const Settings&, const Settings&) = default;
};

// The settings part of a worksheet (the digit-fixing boxes are not kept in the worksheet).
Settings SettingsOf(const Worksheet& sheet, const DigitFixing& fixing);

// Writes the settings into `sheet`; its problems and page size stay as they are.
void ApplySettings(const Settings& settings, Worksheet& sheet);

// A worksheet holding `problems` (at most 20) as its set, numbered `number`, with the
// settings' operation and mode so that it is drawn as the window would draw it.
Worksheet SheetOf(const Settings& settings, const TProblem* problems, int32_t count, int32_t number);

// The answer of problem `p` under these settings: the stored Answer of a two-number problem;
// for three numbers, computed from the numbers and the kind's signs (32-bit wrap).
int32_t AnswerOf(const Worksheet& sheet, const TProblem& p);

}  // namespace hakorune
