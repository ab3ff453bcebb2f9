// せんせいに みせる: the record of one practice that a pupil hands to the teacher as a QR code,
// with no server and no name. It holds the class's code and the pupil's 出席番号 (1–99), the
// practice's settings and seed (the address's words), the sheet of the set practised, the date,
// and for each problem done, in order, every answer tried and the time the problem took in
// tenths of a second. It holds no name, no mark and no problem: the teacher's side draws the
// problems again from the settings and the seed and marks the answers itself (MarkHandin).
//
// The text is base45 (RFC 9285) of a packed binary form, so that a QR code takes it in its
// alphanumeric mode. Its fields, bits first to last, each number's highest bit first:
//   version          8 bits (kHandinVersion)
//   class code       4 bits its length (1 to kMaxClassCode), then 6 bits a character, its
//                    place in kClassCodeCharacters
//   出席番号         7 bits
//   date             16 bits: days since 1970-01-01
//   sheet            exp-Golomb, order 0: the sheet of the set (0-based)
//   seed             7 bits its length in bits (0 to 64), then those bits
//   settings' words  exp-Golomb, order 6: their count of characters; then each three
//                    characters of kWordCharacters as one number below 40³ in 16 bits (two
//                    left over in 11 bits, one in 6)
//   problems         exp-Golomb, order 5: how many were done; when any:
//     answers' base  exp-Golomb, order 4, of the smallest answer tried (zigzag: 0, -1, 1, ...)
//     answers' width 6 bits: the bits each answer takes above the base
//     times' order   6 bits: the exp-Golomb order the times are written in
//     each problem   its tries in unary (a 1 for each try after the first, then a 0), each
//                    answer above the base in the answers' width, its tenths of a second
//   then 0 bits to the byte's end, and the CRC-32 of every byte before it, in 4 bytes.
// The order of the times is the one that makes them shortest, so that one long wait (a pupil
// who went to lunch) costs one long time and not a long width for every problem.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "address/settings_reading.h"
#include "practice/practice.h"

namespace hakorune {

inline constexpr int32_t kHandinVersion = 1;
// What a class code may be: 1 to kMaxClassCode of these (lower-case letters are read as
// upper-case ones), such as "1-2" or "SAKURA1A".
inline constexpr std::string_view kClassCodeCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-";
inline constexpr std::size_t kMaxClassCode = 10;
inline constexpr int32_t kMaxPupilNumber = 99;
// The characters of the address's words a record can hold: every one LinkOf writes.
inline constexpr std::string_view kWordCharacters = "abcdefghijklmnopqrstuvwxyz0123456789&=.-";
// The dates a record can hold: 1970-01-01 and the 65535 days after it.
inline constexpr int32_t kHandinLastDay = 65535;

// One problem as it was done: every answer tried, in order, and the time all of them took.
struct HandinProblem {
    std::vector<int32_t> tries;
    int64_t tenths = 0;  // tenths of a second
    friend bool operator==(const HandinProblem&, const HandinProblem&) = default;
};

struct HandinRecord {
    std::string classCode;
    int32_t pupil = 0;  // 出席番号
    // The day of the practice as the pupil's device's calendar tells it (in Japan a morning's
    // practice is still the day before in UTC).
    std::chrono::year_month_day date{};
    SetOptions set;                       // the practice's settings and seed
    int32_t sheet = 0;                    // the sheet of the set practised, 0-based
    std::vector<HandinProblem> problems;  // those done, from the sheet's first
    friend bool operator==(const HandinRecord&, const HandinRecord&) = default;
};

// The record of a practice of sheet `sheet` of `set` (PracticeItemsOfSet), from its result:
// each problem's answers and its time to the nearest tenth of a second; the class code's
// lower-case letters made upper-case. Refused in words as WriteHandin refuses a class code, a
// 出席番号, a date or a set without a seed, and when the result's problems are not the
// sheet's, from its first and in its order (a practice again of the wrong problems, or にがて,
// is not a sheet the teacher can draw).
struct HandinMaking {
    std::optional<HandinRecord> record;
    std::string refusal;
};
HandinMaking HandinOf(const SetOptions& set, int32_t sheet, const PracticeResult& result,
                      std::string classCode, int32_t pupil, std::chrono::year_month_day date);

// The record as the QR code's text, or the refusal of what it cannot hold, naming it: the class
// code, the 出席番号, the date, a set without a seed, settings whose words hold a character
// outside kWordCharacters, more problems than a 百ます grid's cells, or a problem without a
// try. A time below 0 is written as 0, and one above 2^42 tenths (longer than any two tries a
// practice keeps) as that, as practice counts an answer's time.
struct HandinWriting {
    std::string text;
    std::string refusal;
};
HandinWriting WriteHandin(const HandinRecord& record);

// The settings' words a record holds: the practice's address (PracticeAddressOf) without its
// seed and without each part the address reads the same without.
std::string HandinWordsOf(const SetOptions& set);

// A record read from its text, or the teacher's words why not: a character that is no base45,
// a text cut short, a record of another version, a damaged one (its checksum does not agree,
// or what it holds cannot be), or settings that do not read (with the address's own words).
// The class code reads as written; the settings read as the address reads them.
struct HandinReading {
    std::optional<HandinRecord> record;
    std::string refusal;
};
HandinReading ReadHandin(std::string_view text);

// The teacher's marks of a record: the sheet drawn again from its settings and seed, each
// answer marked by practice's own rule (PracticeRun), never by anything the pupil's device
// said. `done` holds each problem done with its tries, right or wrong, and its time (ms, whole
// tenths); `notDone` the sheet's problems after them. Refused in words when the settings draw
// no such sheet, the record holds more problems than it, or a problem's tries are not what
// marking gives (a try after a right one, a wrong last try before the last allowed).
struct HandinMarks {
    std::vector<AnsweredItem> done;
    std::vector<PracticeItem> notDone;
    std::string refusal;
};
HandinMarks MarkHandin(const HandinRecord& record);

// ---- The pieces, for their tests ----

// RFC 9285.
std::string Base45Encode(const std::vector<uint8_t>& bytes);
// The bytes, or nothing; `bad` then says why: the first character that is none of base45's,
// or that a group's value passes what its bytes hold, or that one character is left alone.
enum class Base45Fault { kNone, kCharacter, kValue, kShort };
std::optional<std::vector<uint8_t>> Base45Decode(std::string_view text, Base45Fault& fault,
                                                 char& character);

// CRC-32 (ISO-HDLC: the one of zip and PNG).
uint32_t Crc32(const uint8_t* data, std::size_t size);

}  // namespace hakorune
