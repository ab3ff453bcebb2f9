/*
 * Turns an outcome code and the facts about it into a sentence in Japanese or English. OutcomeText
 * is the way in: it hands both to one of two large switches, Japanese or English, and then puts
 * the part's number in front when the facts name one. The facts have no meaning of their own: the
 * same field is a sheet number for one outcome and a row count or field index for another, so a
 * caller must fill what that outcome's case reads. The remaining functions choose the language
 * from the locale, and shorten, translate or flatten text. Nothing here changes shared state.
 */
#include "texts/outcome_texts.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "base/convert.h"
#include "model/class_set.h"
#include "model/field_reading.h"
#include "texts/window_boxes.h"

namespace hakorune {

namespace {

// Takes a signed 64-bit number, which is why seeds do not pass through it: the largest unsigned
// 64-bit value would come out as -1.
std::string Decimal(int64_t n) { return std::to_string(n); }

// "1 problem", "2 problems".
std::string Problems(int64_t n) { return Decimal(n) + (n == 1 ? " problem" : " problems"); }

// A grid of `rows` rows by its name: 百ます, 25ます; 10x10, 5x5.
std::string GridNameJa(int64_t rows) { return rows == 10 ? "百ます" : Decimal(rows * rows) + "ます"; }
std::string GridNameEn(int64_t rows) { return Decimal(rows) + "x" + Decimal(rows); }

// Where a refused command line points the user.
const std::string kSeeHelpJa = "（「hakorune --help」を参照してください）";
// Brings its own separator, so a text ends without punctuation before it is added. Both help
// strings are built during start-up, so no initialiser of a global in another source file may ask
// for a text that uses them.
const std::string kSeeHelpEn = "; see 'hakorune --help'";

// 「…: where」 or 「…。」, then the system's reason on a line of its own.
std::string JapaneseFailure(std::string_view what, const OutcomeFacts& f) {
    std::string text(what);
    // The full stop is left off when a place follows, so that a path or printer name is not run
    // together with punctuation.
    text += f.where.empty() ? "。" : ": " + f.where;
    // The carriage return is the line break these texts use. OnOneLine takes it out again where
    // the text must stay on a single line.
    if (!f.reason.empty()) text += "\r（" + f.reason + "）";
    return text;
}

// "cannot … on where: reason".
std::string EnglishFailure(std::string_view what, std::string_view on, const OutcomeFacts& f) {
    std::string text(what);
    // The joining word belongs to the place: with where empty, neither is written. Given " on ",
    // the place "Office" and the reason "timed out", the result is "cannot begin the print job on
    // Office: timed out"; with both facts empty it is the bare phrase.
    if (!f.where.empty()) text += std::string(on) + f.where;
    if (!f.reason.empty()) text += ": " + f.reason;
    return text;
}

// The window's range fields as its count line names them: each group's caption, then the
// field's side.
constexpr std::array<std::string_view, 6> kRangeFieldNames{
    "「第１項」の左の欄", "「第１項」の右の欄", "「第２項」の左の欄",
    "「第２項」の右の欄", "「答え」の左の欄",   "「答え」の右の欄",
};
// Must keep the same order as kRangeFieldNames, since one index reads both. An even index is a
// group's left field, its lowest value, and the odd one after it is the highest: index 3 is the
// second number's highest.
constexpr std::array<std::string_view, 6> kRangeFieldWords{
    "the first number's lowest",  "the first number's highest", "the second number's lowest",
    "the second number's highest", "the answer's lowest",        "the answer's highest",
};
// Keeps a table lookup in bounds whatever number the facts carry. An index outside 0 to 5 falls
// back to the first field, so the text can then name a field that was not meant, but never reads
// past the array.
std::size_t RangeField(int64_t index) {
    return index >= 0 && index < 6 ? static_cast<std::size_t>(index) : 0;
}

// Each case returns a finished sentence, so no case falls into the next. A new outcome needs a
// case both here and in English; one left out of either still compiles and ends in that function's
// general failure sentence. Whether a text closes with 。 differs from case to case, because some
// are set inside a longer line, as DescribeCount does with brackets.
std::string Japanese(Outcome outcome, const OutcomeFacts& f) {
    // These three pieces are built before the switch for every outcome, used or not, so they must
    // be harmless with facts left at their defaults. The admitted count is grouped by threes, and
    // the phrase stops without punctuation because the cases continue it differently.
    const std::string admitted = "設定に合う問題は" + ToGroupedDecimal(f.admissible) + "問";
    const std::string queue = "プリンター「" + f.queue + "」";
    // Empty when there is no reason, so a case can append it without a check. The cases put 。
    // after it, outside the brackets.
    const std::string why = f.reason.empty() ? "" : "（理由: " + f.reason + "）";
    switch (outcome) {
        case Outcome::kSummaryNothingAdmitted: return std::string(kNothingAdmitted);
        case Outcome::kSummaryTooFew:
            return admitted + "しかなく、1枚の" + Decimal(f.perSheet) +
                   "問をうめられません（どのシートもその問題だけになります）。";
        case Outcome::kSummaryNoRepeats:
            return admitted + "。" + Decimal(f.sheets) + "枚のなかで同じ問題はくり返し出ません。";
        case Outcome::kSummaryRepeats:
            return admitted + "。" + Decimal(f.sheets) +
                   "枚では問題がくり返し出ますが、どの問題もほぼ同じ回数ずつ出ます。";
        case Outcome::kSummaryBadSheets:
            return "枚数は1から" + Decimal(kMaxClassSetSheets) + "までの数で入れてください。";
        case Outcome::kSheetCountOutOfRange:
            return "枚数は1から" + Decimal(kMaxClassSetSheets) + "までの数にしてください。";
        case Outcome::kLastSheetTooLarge:
            // The number here is the last sheet's number, already worked out by the caller; this
            // case adds nothing to it.
            return "最後のシートの問題No.が" + Decimal(f.number) + "になり、" +
                   Decimal(kLargestSheetNumber) +
                   "をこえます。はじめの問題No.か枚数を小さくしてください。";
        case Outcome::kTooManyPagesToDraw:
            // Gives both the limit and this set's own page count, so that the reader can judge how
            // many sheets to drop. The count in pages has to include the answer pages, because the
            // sentence says the limit does.
            return "ページに並べて印刷できるのは、答えのページも入れて" +
                   Decimal(kMaxDrawnPages) + "ページまでです（この設定では" +
                   Decimal(f.pages) +
                   "ページ）。枚数を減らすか、「PDFをダウンロード」でPDFにしてから印刷して"
                   "ください。";
        case Outcome::kPdfUnsupportedBrowser:
            return "このブラウザーではPDFを作れません。新しいブラウザー（Safariなら16.4以降）で"
                   "開くか、「印刷」の画面でPDFに保存してください。";
        case Outcome::kPdfWritten:
            return Decimal(f.sheets) + "枚（" + Decimal(f.pages) +
                   "ページ）をPDFファイルに書きました。\r" + f.where;
        case Outcome::kOpenPdfQuestion: return "PDFビューアーで開きますか？";
        case Outcome::kNoPdfViewer:
            return "PDFファイルを開けるアプリケーションが見つかりませんでした: " + f.where;
        case Outcome::kSentToPrinter:
            return Decimal(f.sheets) + "枚（" + Decimal(f.pages) + "ページ）を印刷に送りました。";
        case Outcome::kNothingMade:
            // One wording covers both printing and writing a file, so the print fact is not read
            // here; the English text chooses between the two by it.
            return std::string(kNothingAdmitted) + "\r何も書き出さず、印刷もしませんでした。";
        case Outcome::kTooFewProblems:
            return admitted + "しかなく、1枚の" + Decimal(f.perSheet) +
                   "問に足りないため、どのシートもその" + ToGroupedDecimal(f.admissible) +
                   "問だけでできています。";
        case Outcome::kSeed:
            // The seed is written twice, once as information and once as the option to type. It
            // goes through std::to_string directly, since Decimal would turn seeds above the
            // signed 64-bit maximum negative.
            return "乱数の種は" + std::to_string(f.seed) + "です（「--seed " +
                   std::to_string(f.seed) + "」で同じセットをもう一度作れます）。";
        case Outcome::kProgressSheet:
            return "シート " + Decimal(f.number) + "／" + Decimal(f.sheets);
        case Outcome::kProgressAnswerKey:
            return "答え " + Decimal(f.number) + "／" + Decimal(f.sheets);
        // The second sentence on a line of its own, so that a box never breaks it.
        case Outcome::kQueuePaused:
            // The queue and its reason share one pair of brackets, so the colon is added together
            // with the reason: （Office: 理由） with one, （Office） without.
            return "プリンターが一時停止中です（" + f.queue +
                   (f.reason.empty() ? "" : ": " + f.reason) +
                   "）。\r印刷は再開されるまで待っています。";
        case Outcome::kPrintUnreachable:
            return "印刷サービス（CUPS: " + f.where + "）に接続できませんでした" + why + "。";
        case Outcome::kPrintLibraryMissing:
            return "印刷に使うライブラリ libcups を読み込めませんでした" + why + "。";
        case Outcome::kNoDefaultPrinter: return "使えるプリンターがありません。";
        case Outcome::kNoSuchPrinter: return queue + "が見つかりません。";
        case Outcome::kPrinterRefuses: return queue + "は印刷を受け付けていません" + why + "。";
        case Outcome::kPrintJobLost: return queue + "での印刷が失敗しました" + why + "。";
        case Outcome::kCannotBeginPdf:
            return JapaneseFailure("PDFファイルを書き始められませんでした", f);
        case Outcome::kCannotFinishPdf:
            return JapaneseFailure("PDFファイルを書き終えられませんでした", f);
        case Outcome::kCannotBeginPrint: return JapaneseFailure("印刷を始められませんでした", f);
        case Outcome::kCannotFinishPrint: return JapaneseFailure("印刷を終えられませんでした", f);
        case Outcome::kStandardOutputLost:
            return "標準出力に書き込めませんでした" +
                   (f.reason.empty() ? std::string() : "（" + f.reason + "）") + "。";
        case Outcome::kStandardOutputClosed: return "標準出力が閉じています。";
        case Outcome::kNotAnInteger: return "'" + f.text + "' は有効な整数ではありません。";
        case Outcome::kNotATypedInteger: return "「" + f.text + "」は整数ではありません";
        case Outcome::kIntegerTooLarge:
            // The limits come from the 32-bit type, so the text reads -2147483648 to 2147483647.
            // DescribeCount reaches this case and the next through the sign PastInt32 returns:
            // above zero for too large, below for too small.
            return "「" + f.text + "」は大きすぎます（数は" + Decimal(INT32_MIN) + "から" +
                   Decimal(INT32_MAX) + "まで）";
        case Outcome::kIntegerTooSmall:
            return "「" + f.text + "」は小さすぎます（数は" + Decimal(INT32_MIN) + "から" +
                   Decimal(INT32_MAX) + "まで）";
        case Outcome::kNotARange: return "「" + f.text + "」は MIN..MAX の形の整数の範囲ではありません";
        case Outcome::kNotOneOf: return "「" + f.text + "」は " + f.choices + " のどれでもありません";
        case Outcome::kSheetsNotBetween:
            return "「" + f.text + "」は1から" + Decimal(kMaxClassSetSheets) + "までの数ではありません";
        case Outcome::kNotASeed:
            // Uses std::to_string on the unsigned maximum because Decimal takes a signed number.
            return "「" + f.text + "」は0から" + std::to_string(UINT64_MAX) + "までの整数ではありません";
        case Outcome::kExcludeEachOther:
            return "「" + f.text + "」と「" + f.other + "」はいっしょに使えません";
        case Outcome::kNumberTooLarge:
            // Here text is the first number as typed and number is the last sheet's number that
            // results from it, computed before the call.
            return "「" + f.text + "」から" + Decimal(f.sheets) + "枚では、最後のシートの問題No.が" +
                   Decimal(f.number) + "になり、" + Decimal(kLargestSheetNumber) + "をこえます";
        case Outcome::kUnreadableLinkPart: return "リンクの「" + f.text + "」は読めません";
        case Outcome::kLinkSheetOutside:
            // The last sheet is worked out from the first and the count, with one taken off
            // because the first is counted too: number 101 with 5 sheets gives 101 to 105.
            return "リンクの「" + f.text + "」のシートはありません。このセットのシートは問題No." +
                   Decimal(f.number) + "から" + Decimal(f.number + f.sheets - 1) + "までです";
        case Outcome::kLinkPartsConflict:
            return "リンクの「" + f.text + "」は「" + f.other + "」といっしょには使えません";
        case Outcome::kEmptyField: return "「" + f.text + "」が空です";
        case Outcome::kBelowOne: return "「" + f.text + "」は1からの数にしてください";
        case Outcome::kCount: return "作れる問題：" + ToGroupedDecimal(f.admissible) + "通り";
        case Outcome::kGridFewFirst:
            // One fact gives both figures, since a grid needs as many different heads on a side as
            // it has rows: with 5 the text asks for 5 different numbers and names the grid 25ます,
            // with 10 it names 百ます.
            return "「第１項」の範囲にちがう数が" + Decimal(f.number) + "こありません。" +
                   GridNameJa(f.number) + "をうめられません";
        case Outcome::kGridFewSecond:
            return "「第２項」の範囲にちがう数が" + Decimal(f.number) + "こありません。" +
                   GridNameJa(f.number) + "をうめられません";
        case Outcome::kGridCellOutside:
            return "「答え」の範囲の外に出るますがあります。" + GridNameJa(f.number) +
                   "をうめられません";
        case Outcome::kGridCount:
            // Two separate facts: number is the rows, which gives the grid its name, and
            // admissible is how many pairs of heads there are. DescribeCount appends
            // kGridRulesUnread to this text in brackets, so it ends without a full stop.
            return GridNameJa(f.number) + "：見出しの組み合わせ" + ToGroupedDecimal(f.admissible) +
                   "通り";
        case Outcome::kGridLeavesOut:
            return GridNameJa(f.number) +
                   "計算では、繰り上がり・下がり、0固定・00固定、問題数は使いません";
        case Outcome::kGridRulesUnread:
            // The number here is the operation and not the grid's rows, as it is in the grid cases
            // above. Subtraction is told of borrowing, and any other value of carrying.
            return std::string(f.number == kSubtraction ? "繰り下がり" : "繰り上がり") +
                   "と0固定は使いません";
        case Outcome::kThreeRangesUnread: return "3つの数の計算は範囲を使いません";
        case Outcome::kCountTooFew:
            return "作れる問題：" + ToGroupedDecimal(f.admissible) + "通り（" + Decimal(f.perSheet) +
                   "問には足りません）";
        // The number is the field's index as ReadBounds counts it, starting from 0. Index 2 gives
        // 「第２項」の左の欄が空です.
        case Outcome::kRangeFieldEmpty: return std::string(kRangeFieldNames[RangeField(f.number)]) + "が空です";
        case Outcome::kFullWidthNumber:
            return "「" + f.text + "」は全角です。半角の数字で入力してください";
        case Outcome::kNoNumber: return "「" + f.text + "」は数ではありません";
        case Outcome::kChooseCount: return "問題数をえらんでください";
        case Outcome::kChooseOperation:
            return "「たしざん」「ひきざん」か「3つの数の計算」をえらんでください";
        case Outcome::kLinkCopied: return "リンクをコピーしました";
        case Outcome::kHandinClassCode:
            return "クラスのコード「" + f.text + "」は、A〜Z・0〜9・「-」の" + Decimal(f.number) +
                   "字までにしてください";
        case Outcome::kHandinPupil:
            return "出席番号「" + Decimal(f.number) + "」は、1から99までにしてください";
        case Outcome::kHandinDate:
            // The last date that can be kept arrives ready-made in other; just the first one is
            // written out here.
            return "日付「" + f.text + "」は、きろくに入りません（1970-01-01から" + f.other + "まで）";
        case Outcome::kHandinNoSeed:
            return "れんしゅうの設定に「seed=」がないので、先生が問題を作りなおせません";
        case Outcome::kHandinWordCharacter:
            return "れんしゅうの設定「" + f.text + "」の「" + f.other + "」は、きろくに入りません";
        case Outcome::kHandinNotTheSheet:
            return "このれんしゅうはシートの問題のとおりではないので、先生にみせるきろくになりません";
        case Outcome::kHandinNoTry:
            return Decimal(f.number) + "問目に答えがありません";
        case Outcome::kHandinNotBase45:
            return "れんしゅうのきろくの文字「" + f.text + "」が読めません";
        case Outcome::kHandinCutShort:
            return "れんしゅうのきろくが、とちゅうで切れています。もういちど読みとってください";
        case Outcome::kHandinOtherVersion:
            return "れんしゅうのきろくの版（" + Decimal(f.number) +
                   "）が、このはこるねのものとちがうので読めません";
        case Outcome::kHandinDamaged:
            return "れんしゅうのきろくがこわれています。もういちど読みとってください";
        case Outcome::kHandinUnreadSettings:
            return "れんしゅうのきろくの設定が読めません：" + f.text;
        case Outcome::kHandinNoSheet:
            return "れんしゅうのきろくの設定では、" + Decimal(f.number) + "枚目のシートが作れません";
        case Outcome::kHandinTooMany:
            // Two different counts: number is how many problems the record holds, and perSheet is
            // how many its sheet has.
            return "れんしゅうのきろくに" + Decimal(f.number) + "問ありますが、シートは" +
                   Decimal(f.perSheet) + "問です";
        case Outcome::kHandinTriesDisagree:
            return "れんしゅうのきろくの" + Decimal(f.number) +
                   "問目の答えが、シートの問題と合いません";
        case Outcome::kLinkNotCopied:
            return "リンクをコピーできませんでした。アドレス欄のアドレスをコピーしてください";
        case Outcome::kPracticeLinkCopied:
            return "問題No." + Decimal(f.number) + "の れんしゅうのリンクをコピーしました";
        case Outcome::kSetDrawn:
            return Decimal(f.sheets) + "枚（" + Decimal(f.pages) + "ページ）を作りました";
        case Outcome::kPdfDownloaded:
            return Decimal(f.sheets) + "枚（" + Decimal(f.pages) + "ページ）をPDFファイル「" +
                   f.where + "」にしました";
        case Outcome::kDrawingCancelled:
            return "キャンセルしました。シートは作っていません";
        case Outcome::kGivenTwice: return "「" + f.text + "」が2回以上あります";
        case Outcome::kEmptyFileName: return "ファイル名が空です";
        case Outcome::kPrinterWithoutPrint: return "「--print」といっしょに使います";
        case Outcome::kEmptyPrinterName: return "プリンター名が空です";
        case Outcome::kNoDestination:
            return "出力先を「-o FILE.pdf」か「--print」で指定してください";
        case Outcome::kUnexpectedArgument: return "余分な引数「" + f.text + "」があります";
        case Outcome::kUnknownOption:
            // This text carries the program's name and the help pointer itself. The kNoSuchOption
            // text below has neither, so it can be set inside another message.
            return "hakorune: 「" + f.text + "」というオプションはありません" + kSeeHelpJa;
        case Outcome::kNoSuchOption: return "「" + f.text + "」というオプションはありません";
        case Outcome::kMissingValue: return "「" + f.text + "」のあとに値がありません";
        case Outcome::kUnexpectedValue: return "「" + f.text + "」は値をとりません";
        case Outcome::kPdfToTerminal:
            return "hakorune make: 標準出力が端末なので、PDFを書き出しません。"
                   "ファイルにリダイレクトするか（-o - > FILE.pdf）、「-o FILE.pdf」を"
                   "使ってください";
        case Outcome::kVersionTakesNothing:
            return "hakorune --version: 余分な引数「" + f.text + "」があります" + kSeeHelpJa;
        case Outcome::kUnknownCommand:
            return "hakorune: 「" + f.text + "」というコマンドはありません" + kSeeHelpJa;
        case Outcome::kOptionBeforeCommand:
            return "hakorune: 「" + f.text +
                   "」がコマンドより前にあります。コマンドを先に書いてください（例: "
                   "「hakorune count --first 1..9」）" + kSeeHelpJa;
        // Wraps a finished message: text is the command's name and other the complete complaint.
        // The help pointer is added here, so other must not already end with it, as the
        // kUnknownOption text does, or it would be shown twice.
        case Outcome::kCommandRefused: return "hakorune " + f.text + ": " + f.other + kSeeHelpJa;
        case Outcome::kNoDisplay:
            return "hakorune: ウインドウを開く画面（ディスプレイ）がありません" +
                   (f.where.empty() ? std::string("（DISPLAY が設定されていません）")
                                    : "（ディスプレイ「" + f.where + "」に接続できません）") +
                   "。ウインドウなしでシートを作るには「hakorune make」を使ってください" +
                   kSeeHelpJa;
        case Outcome::kNotAPartWord:
            return "「" + f.text + "」はパートの設定ではありません（" + f.choices + "）";
        case Outcome::kGridNotAPart:
            return "「" + f.text + "」：百ます・25ますはパートにできません";
        case Outcome::kPartProblemsNotBetween:
            return "問題数「" + f.text + "」は1から" + Decimal(ProblemSlots::kCount) +
                   "までの数にしてください";
        case Outcome::kTooManyParts:
            return "パートは" + Decimal(kMaxParts) + "つまでです（" + Decimal(f.number) +
                   "つあります）";
        case Outcome::kPartsDoNotAddUp:
            // Takes both the parts' counts as a ready list in text and their total in number; the
            // total is not added up here, so the two must agree.
            return "パートの問題数（" + f.text + "）を合わせると" + Decimal(f.number) +
                   "問です。10問か20問になるようにしてください";
        case Outcome::kWithoutParts: return "「--part」といっしょに使います";
        case Outcome::kPartsTotal:
            return "1枚" + Decimal(f.number) + "問（" + f.text + "）";
        case Outcome::kEmptyPart: return "設定が書かれていません（" + f.choices + "）";
        case Outcome::kPartMayBeShort:
            return "1枚で最大" + Decimal(f.number) +
                   "問たりなくなります。前のパートと同じ問題は入れないためです（設定に合う問題は" +
                   ToGroupedDecimal(f.admissible) + "問）。";
        // The braces are required: without them the cases that follow would jump past the
        // initialisation of these locals, which C++ does not allow.
        case Outcome::kOptionsNotUsed: {
            std::string options;
            std::string_view rest = f.choices;
            // Splits the list at each comma and space and puts every name in brackets of its own.
            // "--first, --second" is cut at 7, which gives 「--first」, and goes on from 9 with
            // "--second".
            while (!rest.empty()) {
                const std::size_t comma = rest.find(", ");
                // On the last name comma is npos, and substr then takes all that remains.
                options += "「" + std::string(rest.substr(0, comma)) + "」";
                // The two skipped characters are the separator found above, so the cut cannot pass
                // the end. After the last name the view is made empty, which ends the loop.
                rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 2);
            }
            return "3つの数の計算（" + f.text + "）は" + options + "を使いません。それらなしで作ります";
        }
        case Outcome::kFixLeavesRange:
            // One number holds two choices. From 2 up it is 00固定, below that 0固定; an even number
            // means the first term and an odd one the second. So 1 reads as 0固定 on 第２項 and 2 as
            // 00固定 on 第１項.
            return std::string(f.number >= 2 ? "00固定" : "0固定") + "で「" +
                   (f.number % 2 == 0 ? "第１項" : "第２項") + "」が範囲の外の数になります";
        case Outcome::kSettingsNotStored:
            // The file's place goes on its own line after a carriage return, so a long path does
            // not break up the sentence.
            return "設定ファイルに書き込めないため、設定を次回に残せません。このまま使えます。\r" +
                   f.where;
        case Outcome::kPartShort:
            // The number is how many problems are lacking, so the sheet's actual size is the
            // difference: 3 short of 20 leaves 17. The ending depends on the admitted count. With
            // 25 admitted for 20 places there were enough, so the text blames problems already
            // used by earlier parts; with 12 the count explains the shortage by itself and no
            // reason is added.
            return Decimal(f.number) + "問たりません。1枚に" + Decimal(f.perSheet) +
                   "問のところ、" + Decimal(f.perSheet - f.number) + "問だけのシートがあります（設定に合う問題は" +
                   ToGroupedDecimal(f.admissible) + "問" +
                   (f.admissible >= static_cast<ProblemTally>(f.perSheet)
                        ? "で、のこりは前のパートと同じ問題です）。"
                        : "です）。");
    }
    // Reached by an outcome that no case names. The switch has no default on purpose of this line:
    // a compiler that checks enumerations can then still point out a missing case.
    return "うまくいきませんでした。";
}

// Reads the same facts as Japanese but not always the same ones for an outcome, so a caller
// filling them for one language may leave a gap in the other. Most of its sentences start in lower
// case and have no full stop, which lets them follow a prefix such as "part 2: ".
std::string English(Outcome outcome, const OutcomeFacts& f) {
    // The count is written without grouping commas, unlike in Japanese, so it stays one run of
    // digits in a command's output.
    const std::string admitted = ToDecimal(f.admissible) + " distinct problems";
    const std::string why = f.reason.empty() ? "" : ": " + f.reason;
    switch (outcome) {
        case Outcome::kSummaryNothingAdmitted:
            return "the settings admit no problem at all; no sheet can be made";
        case Outcome::kSummaryTooFew:
            return "the settings admit only " + admitted + ", too few to fill a sheet of " +
                   Decimal(f.perSheet) + " (every sheet will hold just those)";
        case Outcome::kSummaryNoRepeats:
            return "the settings admit " + admitted + "; no problem repeats within " +
                   Decimal(f.sheets) + " sheets";
        case Outcome::kSummaryRepeats:
            return "the settings admit " + admitted + "; over " + Decimal(f.sheets) +
                   " sheets problems repeat, each about equally often";
        case Outcome::kSummaryBadSheets:
            return "the number of sheets is a number from 1 to " + Decimal(kMaxClassSetSheets);
        case Outcome::kSheetCountOutOfRange:
            return "the number of sheets must be from 1 to " + Decimal(kMaxClassSetSheets);
        case Outcome::kLastSheetTooLarge:
            return "the last sheet would be number " + Decimal(f.number) + ", past " +
                   Decimal(kLargestSheetNumber) + "; choose a smaller first number or fewer sheets";
        case Outcome::kTooManyPagesToDraw:
            return "the page draws at most " + Decimal(kMaxDrawnPages) +
                   " pages for printing, keys included (this set has " + Decimal(f.pages) +
                   "); choose fewer sheets, or download the set as a PDF and print that";
        case Outcome::kPdfUnsupportedBrowser:
            return "this browser cannot make PDFs; open the page in a newer browser (Safari 16.4 "
                   "or later), or print and save as PDF from the print dialog";
        case Outcome::kPdfWritten:
            return "wrote " + Decimal(f.sheets) + " sheets (" + Decimal(f.pages) + " pages) into " +
                   f.where;
        case Outcome::kOpenPdfQuestion: return "open it in a PDF viewer?";
        case Outcome::kNoPdfViewer: return "no application was found to open " + f.where;
        case Outcome::kSentToPrinter:
            return "sent " + Decimal(f.sheets) + " sheets (" + Decimal(f.pages) +
                   " pages) to the printer";
        case Outcome::kNothingMade:
            // The print fact is read here alone, to say which of the two actions did not happen.
            // The std::string start is needed because two string literals cannot be joined with +.
            return std::string("the settings admit no problem at all; nothing is ") +
                   (f.print ? "printed" : "written");
        case Outcome::kTooFewProblems:
            return "the settings admit only " + admitted + ", fewer than the " +
                   Decimal(f.perSheet) + " a sheet needs; each sheet holds all of them";
        case Outcome::kSeed:
            return "seed " + std::to_string(f.seed) + " (--seed " + std::to_string(f.seed) +
                   " makes the same set again)";
        case Outcome::kProgressSheet:
            return "sheet " + Decimal(f.number) + " of " + Decimal(f.sheets);
        case Outcome::kProgressAnswerKey:
            return "answer key " + Decimal(f.number) + " of " + Decimal(f.sheets);
        case Outcome::kQueuePaused:
            return "the queue '" + f.queue + "' is paused" +
                   (f.reason.empty() ? "" : " (" + f.reason + ")") +
                   "; the job waits there until it is resumed";
        case Outcome::kPrintUnreachable:
            return "cannot reach the print service at " + f.where + why;
        case Outcome::kPrintLibraryMissing:
            return "cannot load libcups, the library printing goes through" + why;
        case Outcome::kNoDefaultPrinter: return "there is no default printer";
        case Outcome::kNoSuchPrinter: return "there is no printer '" + f.queue + "'";
        case Outcome::kPrinterRefuses:
            return "the printer '" + f.queue + "' does not accept jobs" + why;
        case Outcome::kPrintJobLost: return "the print job on '" + f.queue + "' failed" + why;
        case Outcome::kCannotBeginPdf: return EnglishFailure("cannot begin the PDF", " ", f);
        case Outcome::kCannotFinishPdf: return EnglishFailure("cannot finish the PDF", " ", f);
        case Outcome::kCannotBeginPrint:
            return EnglishFailure("cannot begin the print job", " on ", f);
        case Outcome::kCannotFinishPrint:
            return EnglishFailure("cannot finish the print job", " on ", f);
        case Outcome::kStandardOutputLost: return "cannot write to standard output" + why;
        case Outcome::kStandardOutputClosed: return "standard output is closed";
        case Outcome::kNotAnInteger:
        // Two outcomes share one English sentence; the Japanese texts differ in their quotation
        // marks and final stop.
        case Outcome::kNotATypedInteger: return "'" + f.text + "' is not an integer";
        case Outcome::kIntegerTooLarge:
            return "'" + f.text + "' is too large (numbers go from " + Decimal(INT32_MIN) +
                   " to " + Decimal(INT32_MAX) + ")";
        case Outcome::kIntegerTooSmall:
            return "'" + f.text + "' is too small (numbers go from " + Decimal(INT32_MIN) +
                   " to " + Decimal(INT32_MAX) + ")";
        case Outcome::kNotARange: return "'" + f.text + "' is not a range MIN..MAX of integers";
        case Outcome::kNotOneOf: return "'" + f.text + "' is not one of " + f.choices;
        case Outcome::kSheetsNotBetween:
            return "'" + f.text + "' is not between 1 and " + Decimal(kMaxClassSetSheets);
        case Outcome::kNotASeed:
            return "'" + f.text + "' is not a whole number from 0 to " + std::to_string(UINT64_MAX);
        case Outcome::kExcludeEachOther: return f.text + " and " + f.other + " exclude each other";
        case Outcome::kNumberTooLarge:
            return "'" + f.text + "' with --sheets " + Decimal(f.sheets) +
                   " would number a sheet past " + Decimal(kLargestSheetNumber);
        case Outcome::kUnreadableLinkPart: return "cannot read '" + f.text + "' in the address";
        case Outcome::kLinkSheetOutside:
            return "the address's '" + f.text + "' names no sheet of its set, numbered " +
                   Decimal(f.number) + " to " + f.other;
        case Outcome::kLinkPartsConflict:
            return "'" + f.text + "' cannot go with '" + f.other + "' in the address";
        case Outcome::kEmptyField: return "'" + f.text + "' is empty";
        case Outcome::kBelowOne: return "'" + f.text + "' takes numbers from 1";
        case Outcome::kCount: return "problems admitted: " + ToDecimal(f.admissible);
        case Outcome::kGridFewFirst:
            return "the first range holds fewer than " + Decimal(f.number) +
                   " distinct numbers; the " + GridNameEn(f.number) + " grid cannot be filled";
        case Outcome::kGridFewSecond:
            return "the second range holds fewer than " + Decimal(f.number) +
                   " distinct numbers; the " + GridNameEn(f.number) + " grid cannot be filled";
        case Outcome::kGridCellOutside:
            return "some cells of the " + GridNameEn(f.number) +
                   " grid would lie outside the answer range";
        case Outcome::kGridCount:
            // With 10 rows and 100 pairs this reads "10x10 grid: 100 pairs of heads".
            return GridNameEn(f.number) + " grid: " + ToDecimal(f.admissible) + " pairs of heads";
        case Outcome::kGridLeavesOut:
            return "a " + GridNameEn(f.number) +
                   " grid reads no carry rule, digit fixing or count of problems";
        case Outcome::kGridRulesUnread:
            return std::string(f.number == kSubtraction ? "borrowing" : "carrying") +
                   " and digit fixing do not apply to grids";
        case Outcome::kThreeRangesUnread: return "three-number problems do not read the ranges";
        case Outcome::kCountTooFew:
            return "problems admitted: " + ToDecimal(f.admissible) + " (too few for " +
                   Decimal(f.perSheet) + ")";
        case Outcome::kRangeFieldEmpty:
            // The lookup returns a string_view, which has no + with a string in C++20, hence the
            // conversion.
            return "the field of " + std::string(kRangeFieldWords[RangeField(f.number)]) + " is empty";
        case Outcome::kFullWidthNumber: return "'" + f.text + "' is in full-width digits; type ASCII digits";
        case Outcome::kNoNumber: return "'" + f.text + "' is no number";
        case Outcome::kChooseCount: return "choose a number of problems";
        case Outcome::kChooseOperation: return "choose addition, subtraction or a three-number kind";
        case Outcome::kLinkCopied: return "the link is copied";
        case Outcome::kHandinClassCode:
            return "the class code '" + f.text + "' must be 1 to " + Decimal(f.number) +
                   " of A-Z, 0-9 and '-'";
        case Outcome::kHandinPupil:
            return "the pupil's number " + Decimal(f.number) + " must be from 1 to 99";
        case Outcome::kHandinDate:
            return "the date " + f.text + " cannot be kept in a record (1970-01-01 to " + f.other + ")";
        case Outcome::kHandinNoSeed:
            return "the practice's settings have no seed=, so the teacher cannot draw its problems";
        case Outcome::kHandinWordCharacter:
            return "the practice's settings '" + f.text + "' hold '" + f.other +
                   "', which a record cannot keep";
        case Outcome::kHandinNotTheSheet:
            return "this practice is not its sheet's problems in order; it cannot be handed in";
        case Outcome::kHandinNoTry: return "problem " + Decimal(f.number) + " has no answer";
        case Outcome::kHandinNotBase45:
            return "the practice record's character '" + f.text + "' does not read";
        case Outcome::kHandinCutShort:
            return "the practice record is cut short; read it again";
        case Outcome::kHandinOtherVersion:
            return "the practice record is of version " + Decimal(f.number) +
                   ", which this Hakorune does not read";
        case Outcome::kHandinDamaged: return "the practice record is damaged; read it again";
        case Outcome::kHandinUnreadSettings:
            return "the practice record's settings do not read: " + f.text;
        case Outcome::kHandinNoSheet:
            return "the practice record's settings draw no sheet " + Decimal(f.number);
        case Outcome::kHandinTooMany:
            // The record's count can be 1, so it goes through Problems for the right noun; the
            // sheet's count is a bare number and needs none.
            return "the practice record holds " + Problems(f.number) + ", its sheet " +
                   Decimal(f.perSheet);
        case Outcome::kHandinTriesDisagree:
            return "the answers to problem " + Decimal(f.number) +
                   " of the practice record do not fit its sheet's problem";
        case Outcome::kLinkNotCopied: return "the link could not be copied; copy the address bar's";
        case Outcome::kPracticeLinkCopied:
            return "the practice link of sheet No. " + Decimal(f.number) + " is copied";
        case Outcome::kSetDrawn:
            return "made " + Decimal(f.sheets) + " sheets (" + Decimal(f.pages) + " pages)";
        case Outcome::kPdfDownloaded:
            return "wrote " + Decimal(f.sheets) + " sheets (" + Decimal(f.pages) +
                   " pages) into the PDF file " + f.where;
        case Outcome::kDrawingCancelled: return "cancelled; no sheets are made";
        case Outcome::kGivenTwice: return f.text + " is given more than once";
        case Outcome::kEmptyFileName: return "the file name is empty";
        case Outcome::kPrinterWithoutPrint: return "goes with --print";
        case Outcome::kEmptyPrinterName: return "the printer name is empty";
        case Outcome::kNoDestination: return "say where the pages go: -o FILE.pdf or --print";
        case Outcome::kUnexpectedArgument: return "unexpected argument '" + f.text + "'";
        case Outcome::kUnknownOption:
            return "hakorune: unknown option '" + f.text + "'" + kSeeHelpEn;
        case Outcome::kNoSuchOption: return "unknown option '" + f.text + "'";
        case Outcome::kMissingValue: return "missing value after '" + f.text + "'";
        case Outcome::kUnexpectedValue: return "'" + f.text + "' takes no value";
        case Outcome::kPdfToTerminal:
            return "hakorune make: standard output is a terminal, so no PDF is written there; "
                   "redirect it to a file (-o - > FILE.pdf) or give -o FILE.pdf";
        case Outcome::kVersionTakesNothing:
            return "hakorune --version: unexpected argument '" + f.text + "'" + kSeeHelpEn;
        case Outcome::kUnknownCommand:
            return "hakorune: unknown command '" + f.text + "'" + kSeeHelpEn;
        case Outcome::kOptionBeforeCommand:
            return "hakorune: '" + f.text +
                   "' comes before the command; the command comes first, e.g. "
                   "'hakorune count --first 1..9'" + kSeeHelpEn;
        case Outcome::kCommandRefused: return "hakorune " + f.text + ": " + f.other + kSeeHelpEn;
        case Outcome::kNoDisplay:
            return "hakorune: there is no display to open the window on" +
                   (f.where.empty() ? std::string(" (DISPLAY is not set)")
                                    : " (cannot connect to display '" + f.where + "')") +
                   "; 'hakorune make' makes sheets without a window" + kSeeHelpEn;
        case Outcome::kNotAPartWord:
            return "'" + f.text + "' is no word of a part (" + f.choices + ")";
        case Outcome::kGridNotAPart: return "'" + f.text + "': a grid cannot be a part";
        case Outcome::kPartProblemsNotBetween:
            return "'" + f.text + "' is not between 1 and " + Decimal(ProblemSlots::kCount);
        case Outcome::kTooManyParts:
            return "at most " + Decimal(kMaxParts) + " parts, not " + Decimal(f.number);
        case Outcome::kPartsDoNotAddUp:
            return "the parts' problems (" + f.text + ") add up to " + Decimal(f.number) +
                   ", not 10 or 20";
        case Outcome::kWithoutParts: return "goes with --part";
        case Outcome::kPartsTotal:
            return Decimal(f.number) + " problems a sheet (" + f.text + ")";
        case Outcome::kEmptyPart: return "no words: a part gives its settings (" + f.choices + ")";
        case Outcome::kPartMayBeShort:
            // Problems keeps the noun right for a single one: "up to 1 problem short on a sheet".
            return "up to " + Problems(f.number) +
                   " short on a sheet: the parts before it may take its problems (" +
                   ToDecimal(f.admissible) + " distinct problems admitted)";
        case Outcome::kOptionsNotUsed:
            return f.text + " does not use " + f.choices + "; the sheet is made without them";
        case Outcome::kFixLeavesRange:
            // The number picks the word from kFixWords and is clamped to 0 to 3 so that the lookup
            // stays inside the four choices. The rest of the sentence reads the same number by the
            // rule the Japanese text uses: 3 gives the second number and multiples of 100, 0 the
            // first number and multiples of 10.
            return "--fix " +
                   std::string(kFixWords[static_cast<std::size_t>(std::clamp<int64_t>(f.number, 0, 3))]) +
                   " rounds the " + (f.number % 2 == 0 ? "first" : "second") +
                   " number outside its range (toward zero, to a multiple of " +
                   (f.number >= 2 ? "100" : "10") + ")";
        case Outcome::kSettingsNotStored:
            return "cannot write the settings file " + f.where +
                   "; the settings are not kept for the next run";
        case Outcome::kPartShort:
            // With 3 lacking out of 20 it reads "3 problems short: some sheets hold 17 of its 20".
            // The closing bracket is part of both endings, since the bracket is opened before the
            // choice is made.
            return Problems(f.number) + " short: some sheets hold " +
                   Decimal(f.perSheet - f.number) + " of its " + Decimal(f.perSheet) + " (" +
                   ToDecimal(f.admissible) + " distinct problems admitted" +
                   (f.admissible >= static_cast<ProblemTally>(f.perSheet)
                        ? ", the rest already on the sheet from the parts before it)"
                        : ")");
    }
    return "something went wrong";
}

}  // namespace

// The first of the three that is set and not empty decides alone, and the later ones are then not
// looked at. LC_ALL "C" with LANG "ja_JP.UTF-8" therefore gives English, while an empty LC_ALL
// lets LANG give Japanese. Null stands for a variable that is not set, and with nothing set the
// answer is English.
Language LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value != nullptr && *value != '\0') {
            // Compares just the beginning, so the territory and encoding after it do not matter:
            // "ja", "ja_JP" and "ja_JP.UTF-8" all match. The comparison is case-sensitive.
            return std::string_view(value).starts_with("ja") ? Language::kJapanese
                                                             : Language::kEnglish;
        }
    }
    return Language::kEnglish;
}

Language LanguageOfEnvironment() {
    // std::getenv returns null for a variable that is not set, which LanguageOfLocale skips. The
    // arguments must stay in this order, since it is the order of precedence.
    return LanguageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

Outcome FailedOutput(bool print, bool began) {
    if (print) return began ? Outcome::kCannotBeginPrint : Outcome::kCannotFinishPrint;
    return began ? Outcome::kCannotBeginPdf : Outcome::kCannotFinishPdf;
}

// Builds the sentence first and adds the part in front afterwards, so the cases in the two
// switches need not know about parts. Part 2 with the word "x" gives ［2つめのパート「x」］ or "part 2
// ('x'): " before the text. Parts count from 1, and zero or less means that the text concerns no
// part and is returned as it is.
std::string OutcomeText(Outcome outcome, const OutcomeFacts& facts, Language language) {
    const bool ja = language == Language::kJapanese;
    std::string text = ja ? Japanese(outcome, facts) : English(outcome, facts);
    if (facts.part <= 0) return text;
    // The part the text is about, and the word of it refused.
    std::string prefix = ja ? "［" : "part ";
    prefix += Decimal(facts.part);
    if (ja) prefix += "つめのパート";
    // The word is optional: without it the prefix is ［2つめのパート］ or "part 2: ".
    if (!facts.partWord.empty()) {
        prefix += ja ? "「" : " ('";
        prefix += facts.partWord;
        prefix += ja ? "」" : "')";
    }
    prefix += ja ? "］" : ": ";
    return prefix + text;
}

// Shortens by characters and not bytes, so a multi-byte character is never cut in half. The input
// is taken to be UTF-8; a text within the limit comes back unchanged, and so does an empty one.
std::string QuotedText(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character begins at every byte that is no UTF-8 continuation byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // The count is compared before it is raised, so this fires at the first character beyond
        // the limit, and i is the byte where that one starts. With a limit of 3, "あいうえ" has
        // characters starting at bytes 0, 3, 6 and 9; at 9 the count is 3, so the first nine bytes
        // are kept and "…" added. A text of exactly 3 characters never gets here.
        if (characters++ == kQuotedCharacters) return std::string(text.substr(0, i)) + "…";
    }
    return std::string(text);
}

// A fixed message, in Japanese whatever the locale. The doubled carriage return leaves a blank
// line between its two sentences.
Message SettingsErrorMessage() {
    return Message{"設定エラー",
                   "問題数に見合った適当な組み合わせがあり得ません。\r\r設定を変えて下さい。",
                   MessageIcon::kNone};
}

// Finds a failed number conversion by its type at run time, so the exception has to arrive by
// reference; a copy made as std::exception would lose the type and the refused text with it. Any
// other exception gives its own what() unchanged, which need not be Japanese.
std::string ErrorText(const std::exception& error) {
    if (const auto* notInteger = dynamic_cast<const ConvertError*>(&error)) {
        return OutcomeText(Outcome::kNotAnInteger, {.text = notInteger->text()},
                           Language::kJapanese);
    }
    return error.what();
}

// Replaces the system's words just when three things hold: Japanese is wanted, the words are plain
// ASCII and the error number is in the table. In every other case they are returned as given, so a
// system that already answers in Japanese keeps its own wording.
std::string SystemReasonText(int error, std::string_view systemWords, Language language) {
    // The errors a Japanese system leaves in English, in Japanese.
    static constexpr struct {
        int error;
        std::string_view japanese;
    } kJapanese[] = {
        {EPIPE, "読み手がいなくなりました"},
    };
    // The cast matters where char is signed: the bytes of Japanese text would be negative there,
    // pass as below 0x80 and be taken for English. Empty words count as English too, so a listed
    // error still gets its Japanese text.
    const bool english = std::all_of(systemWords.begin(), systemWords.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (language == Language::kJapanese && english) {
        for (const auto& words : kJapanese) {
            // Looks up by error number and not by wording, since the wording can differ between
            // systems.
            if (words.error == error) return std::string(words.japanese);
        }
    }
    return std::string(systemWords);
}

// Removes the breaks without putting a space in their place, which suits Japanese sentences that
// end in 。. Only the carriage return is dropped; a line feed stays. Working byte by byte does not
// harm UTF-8, because that byte value never occurs inside a longer character.
std::string OnOneLine(std::string_view text) {
    std::string line;
    for (const char c : text) {
        if (c != '\r') line += c;
    }
    return line;
}

}  // namespace hakorune
