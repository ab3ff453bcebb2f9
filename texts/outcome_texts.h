// Every text a teacher reads about how making sheets went, in Japanese (the windows, and the
// command line under a Japanese locale) and English (the command line otherwise). The faces
// only pick the outcome, fill in its facts and show the text.
// Japanese texts break lines with "\r", as the message boxes take them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/class_set.h"
#include "model/problem_space.h"

namespace hakorune {

enum class Language { kJapanese, kEnglish };

// The language of messages for the locale variables as the C library reads them: LC_ALL, else
// LC_MESSAGES, else LANG, the first that is set and not empty (null: unset). Japanese when it
// starts with "ja", English otherwise.
Language LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);
// The same for this process's environment.
Language LanguageOfEnvironment();

// The Japanese summary, and the start of the box after "作る", when the settings admit no
// problem at all.
inline constexpr std::string_view kNothingAdmitted =
    "設定に合う問題が1つもないので、シートを作れません。数の範囲や繰り上がり・下がりの設定を"
    "見直してください。";

// The most pages (keys included) the web page draws at once for printing. Each drawn page
// holds about 0.23 MiB in the browser (Chromium: 2,000 pages 635 MiB, 6,000 pages 1.6 GB at
// the peak), and a tablet's browser (3–4 GB of memory) ends a page at about 1–1.5 GB, before
// the printing itself asks for more. PDFs are written page by page and take every set.
inline constexpr int32_t kMaxDrawnPages = 2000;

enum class Outcome {
    // The summary line under the class-set choices.
    kSummaryNothingAdmitted,  // the settings admit no problem at all
    kSummaryTooFew,           // admissible < perSheet
    kSummaryNoRepeats,        // admissible >= perSheet * sheets
    kSummaryRepeats,          // otherwise
    kSummaryBadSheets,        // the sheet count is no number from 1 to kMaxClassSetSheets
    // "作る" refused.
    kSheetCountOutOfRange,  // the sheet count is a number, but not from 1 to kMaxClassSetSheets
    kLastSheetTooLarge,     // the last sheet's `number` is past kLargestSheetNumber
    kTooManyPagesToDraw,    // the set's `pages` are more than kMaxDrawnPages (the web page)
    // "PDFをダウンロード" refused: the browser cannot unpack the page's PDF writer (it has no
    // DecompressionStream: Safari before 16.4).
    kPdfUnsupportedBrowser,
    // After "作る" or "make".
    kPdfWritten,       // `sheets` sheets in `pages` pages written into the file `where`
    kOpenPdfQuestion,  // whether to open the file just written
    kNoPdfViewer,      // no application opens the file `where`
    kSentToPrinter,    // `sheets` sheets in `pages` pages sent to the printer
    kNothingMade,      // the settings admit no problem: nothing written (or printed: `print`)
    kTooFewProblems,   // each sheet holds all `admissible` problems, fewer than `perSheet`
    kSeed,             // the seed drawn from the clock
    // The command line's progress on a terminal: page of sheet `number` of `sheets`.
    kProgressSheet,
    kProgressAnswerKey,
    kQueuePaused,      // the job waits on the paused `queue`, for `reason` (may be empty)
    // The spooler would not take the job or lost it.
    kPrintUnreachable,  // the spooler does not answer at `where` ("localhost:631"), for the
                        // system's `reason` (may be empty)
    kPrintLibraryMissing,  // libcups, through which the spooler is asked, cannot be loaded, for
                           // the loader's `reason` (it names the file)
    kNoDefaultPrinter,
    kNoSuchPrinter,   // `queue`
    kPrinterRefuses,  // `queue` does not accept jobs, for `reason` (may be empty)
    kPrintJobLost,    // the job on `queue` failed, for `reason` (may be empty)
    // Output that failed otherwise, naming `where` (a file, a printer; may be empty) and the
    // system's `reason` (may be empty).
    kCannotBeginPdf,
    kCannotFinishPdf,
    kCannotBeginPrint,
    kCannotFinishPrint,
    kStandardOutputLost,    // standard output could not be written, for `reason` (may be empty)
    kStandardOutputClosed,  // the program was started with its standard output closed
    // A text a reading of settings refuses (address/settings_reading.h): the `text` as given.
    kNotAnInteger,      // no integer (the window's own message, for StrToInt's ConvertError)
    kNotATypedInteger,  // no integer, as the command line tells it
    kIntegerTooLarge,   // an integer above 2147483647
    kIntegerTooSmall,   // an integer below -2147483648
    kNotARange,         // no range MIN..MAX of integers
    kNotOneOf,          // none of the words `choices` ("none, all, mixed")
    kSheetsNotBetween,  // a count of sheets, but not from 1 to kMaxClassSetSheets
    kNotASeed,          // no whole number from 0 to 2^64 - 1
    kExcludeEachOther,  // `text` and `other` cannot both be given
    kNumberTooLarge,    // first sheet number `text` with `sheets` sheets: the last is `number`,
                        // past kLargestSheetNumber
    kUnreadableLinkPart,  // the part `text` of the page's address
    kLinkPartsConflict,   // the address's part `text` cannot go with its part `other`
    kLinkSheetOutside,    // the practice link's part `text` ("sheet=9") names no sheet of its
                          // set of `sheets` sheets numbered from `number`
    // The count line under the settings window (texts/count_line.h).
    kCount,            // the settings admit `admissible` problems
    kCountTooFew,      // only `admissible`, fewer than the `perSheet` chosen
    kRangeFieldEmpty,  // range field `number` (0 to 5, in the window's order) is empty
    kFullWidthNumber,  // `text` is a number in full-width digits
    kNoNumber,         // `text` is no number
    // A 百ます grid of `number` rows the ranges cannot fill (model/grid.h): in the count line,
    // and refused before a set is made.
    kGridFewFirst,     // the first range holds fewer than `number` distinct numbers
    kGridFewSecond,    // the second range holds fewer than `number`
    kGridCellOutside,  // some cell would lie outside the answer range
    kGridCount,        // the grid can be filled, from `admissible` pairs of heads
    kGridLeavesOut,    // said where a grid of `number` rows is chosen: what it does not read
    kGridRulesUnread,  // beside kGridCount: the carry rule and digit fixing are not read, for
                       // a grid of the operation `number` (kAddition, kSubtraction)
    kThreeRangesUnread,  // beside the count of three-number problems: the range fields,
                         // which the window keeps as they are, are not read
    // The web page's own words.
    kEmptyField,      // the field named `text` is empty
    kBelowOne,        // the field named `text` holds a number below 1 (the page's 問題番号)
    kChooseCount,     // the buttons wait for a count of problems
    kChooseOperation, // the buttons wait for たしざん, ひきざん or a three-number kind
    kLinkCopied,      // the address was copied
    kLinkNotCopied,   // the browser would not copy it
    kPracticeLinkCopied,  // the practice link of the sheet numbered `number` was copied
    kSetDrawn,        // まとめて作る done: `sheets` sheets in `pages` pages drawn in the page
    kPdfDownloaded,   // `sheets` sheets in `pages` pages written into the PDF file `where`
    kDrawingCancelled,  // drawing the sheets stopped by キャンセル: the set is no more
    // The command line refused (its words after "--NAME: " where they name an option).
    kGivenTwice,           // the option `text` ("--first") is given more than once
    kEmptyFileName,        // -o with an empty name
    kPrinterWithoutPrint,  // --printer without --print
    kEmptyPrinterName,     // --printer with an empty name
    kNoDestination,        // neither -o nor --print
    kUnexpectedArgument,   // the word `text` that is no option
    kUnknownOption,        // `text` is no option and no command follows
    kNoSuchOption,         // the command takes no option `text` ("--seed" for count)
    kMissingValue,         // the option `text` is last and has no value
    kUnexpectedValue,      // the option `text` takes no value but was given one
    kPdfToTerminal,        // "-o -" while standard output is a terminal
    kVersionTakesNothing,  // --version followed by `text`
    kUnknownCommand,       // `text` is no command
    kOptionBeforeCommand,  // the option `text` comes before the command
    kCommandRefused,       // command `text` ("make") refused, for `other`: the refusal's text
    // The window cannot open: no display answers at `where` (the display's name; empty when
    // none is set).
    kNoDisplay,
    // Mixed sheets (model/mixed.h). Any outcome told of one part carries the part's number in
    // `part` (and the word refused in `partWord`), and its text begins by naming them.
    kNotAPartWord,            // `text` is no word of a part; `choices` are
    kGridNotAPart,            // `text` asks for a grid, which cannot be a part
    kPartProblemsNotBetween,  // a part's count of problems `text` is not from 1 to 20
    kTooManyParts,            // `number` parts given, more than kMaxParts
    kPartsDoNotAddUp,         // the parts' counts `text` ("10 + 5") add up to `number`
    kWithoutParts,            // the option `text` goes with --part only
    kPartShort,  // the part's sheets hold up to `number` fewer than its `perSheet`, from its
                 // `admissible` problems (fewer than `perSheet`, or shared with parts before it)
    kPartsTotal,  // the parts' counts `text` ("10 + 10") make a sheet of `number` problems
    kEmptyPart,   // a part of no words; `choices` are the words a part takes
    kPartMayBeShort,  // the parts before it may leave the part up to `number` short of its
                      // `perSheet`, from its `admissible` problems
    // Options the sheet does not use, told beside it: `text` the option that leaves them out
    // ("--three"), `other` those left out ("--first, --answer").
    kOptionsNotUsed,
    // A digit-fixing box (`number`: its place in DigitFixing, 0 to 3) rounds numbers of its
    // range outside the range (model/rules.h, FixesLeavingRange).
    kFixLeavesRange,
    // The settings file `where` could not be written: nothing is kept for the next run.
    kSettingsNotStored,
    // A practice's record for the teacher, せんせいに みせる (handin/handin_record.h).
    // Made or written:
    kHandinClassCode,      // the class code `text` is not 1 to `number` of A–Z, 0–9 and "-"
    kHandinPupil,          // the 出席番号 `number` is not from 1 to 99
    kHandinDate,           // the date `text` is outside what a record holds (to `other`)
    kHandinNoSeed,         // the practice's settings have no seed
    kHandinWordCharacter,  // the settings' words `text` hold the character `other`
    kHandinNotTheSheet,    // the practice's problems are not those of its sheet
    kHandinNoTry,          // problem `number` has no try
    // Read:
    kHandinNotBase45,      // the character `text` is none of the record's
    kHandinCutShort,       // the record ends before what it holds does
    kHandinOtherVersion,   // a record of version `number`, which this one does not read
    kHandinDamaged,        // the checksum does not agree, or what it holds cannot be
    kHandinUnreadSettings, // its settings do not read, for the address's words `text`
    // Marked:
    kHandinNoSheet,        // its settings draw no sheet `number` (from 1)
    kHandinTooMany,        // `number` problems, more than the sheet's `perSheet`
    kHandinTriesDisagree,  // problem `number`'s tries are not what marking gives
};

// What an outcome's text names; each outcome reads the fields its comment names. Every member
// has an initializer (the strings' braces too), so a designated initializer names only the
// fields its outcome reads.
struct OutcomeFacts {
    ProblemTally admissible = 0;
    int32_t perSheet = 0;
    int32_t sheets = 0;
    int32_t pages = 0;
    int64_t number = 0;
    uint64_t seed = 0;
    bool print = false;
    std::string queue{};
    std::string where{};
    std::string reason{};
    std::string text{};     // a text refused, as given
    std::string other{};    // what excludes `text`
    std::string choices{};  // the words a text may be, joined by ", "
    int32_t part = 0;         // a mixed sheet's part the text is about (from 1); 0: none
    std::string partWord{};   // the word of that part refused, as given
    friend bool operator==(const OutcomeFacts&, const OutcomeFacts&) = default;
};

// The outcome of output that failed: to a printer or into a PDF file, as it began or ended.
Outcome FailedOutput(bool print, bool began);

std::string OutcomeText(Outcome outcome, const OutcomeFacts& facts, Language language);

// A text the teacher typed as a message quotes it: its first kQuotedCharacters characters,
// and "…" when it was longer.
inline constexpr std::size_t kQuotedCharacters = 40;
std::string QuotedText(std::string_view text);

// The system's reason for error `error` as the messages tell it: `systemWords`, the system's
// own words in the user's language, but for an error the system leaves in English under a
// Japanese locale (a broken pipe), which the texts word themselves.
std::string SystemReasonText(int error, std::string_view systemWords, Language language);

// The text on one line, for a terminal: Japanese line breaks ("\r") dropped, as each line ends
// a sentence.
std::string OnOneLine(std::string_view text);

}  // namespace hakorune
