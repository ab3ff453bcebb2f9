/*
 * Finds where Japanese text in UTF-8 may wrap, using no dictionary: the kinds of two neighbouring
 * characters decide alone. CharAt reads one character at a time, and BreaksBetween judges each
 * pair by the character classes defined before it. PhrasesOf cuts where that answer is yes;
 * JoinedWithinPhrases walks the resulting pieces and puts joiners inside them, so both follow the
 * same rules.
 */
#include "texts/phrases.h"

#include <cstddef>
#include <cstdint>

namespace hakorune {

namespace {

// One character of UTF-8 text: its code point and its length in bytes. A byte that starts no
// character is a character of its own.
struct Char {
    char32_t code;
    std::size_t size;
};

// `at` must lie inside `text`. A malformed or cut-off sequence comes back with size 1, so callers
// that step by `size` still move forward and lose no byte.
Char CharAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    const std::size_t size = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                             : (lead >> 3) == 0x1E ? 4 : 0;
    if (size == 0 || at + size > text.size()) return {lead, 1};
    char32_t code = static_cast<char32_t>(lead & (0x7F >> size));
    // Each further byte adds its low six bits: for あ (E3 81 82) the lead leaves 3, which grows to
    // 0xC1 and then to 0x3042.
    for (std::size_t k = 1; k < size; ++k) {
        if ((byte(k) & 0xC0) != 0x80) return {lead, 1};
        code = (code << 6) | (byte(k) & 0x3F);
    }
    return {code, size};
}

bool IsBlank(char32_t c) { return c == U' ' || c == U'\u3000' || c == U'\t'; }
bool IsLineEnd(char32_t c) { return c == U'\n' || c == U'\r'; }

bool IsHiragana(char32_t c) { return c >= U'\u3041' && c <= U'\u309F'; }

// A mark that closes: no line starts with it.
bool IsClosing(char32_t c) {
    switch (c) {
        case U'、': case U'。': case U'，': case U'．': case U'！': case U'？': case U'：':
        case U'）': case U'」': case U'』': case U'］': case U'】': case U'〕': case U'ー':
        case U'・': case U'～': case U',': case U'.': case U')': case U']': case U':': case U'!':
        case U'?': case U'ぁ': case U'ぃ': case U'ぅ': case U'ぇ': case U'ぉ': case U'っ':
        case U'ゃ': case U'ゅ': case U'ょ': case U'ァ': case U'ィ': case U'ゥ': case U'ェ':
        case U'ォ': case U'ッ': case U'ャ': case U'ュ': case U'ョ': case U'々':
            return true;
        default: return false;
    }
}

// A mark that ends a clause: a line may break after it.
bool EndsClause(char32_t c) {
    switch (c) {
        case U'、': case U'。': case U'，': case U'．': case U'！': case U'？': case U'：':
            return true;
        default: return false;
    }
}

bool IsClosingBracket(char32_t c) {
    switch (c) {
        case U'）': case U'」': case U'』': case U'］': case U'】': case U'〕': case U')': case U']':
            return true;
        default: return false;
    }
}

bool IsOpeningBracket(char32_t c) {
    switch (c) {
        case U'（': case U'「': case U'『': case U'［': case U'【': case U'〔': case U'(': case U'[':
            return true;
        default: return false;
    }
}

// The start of a word after kana: a kanji, katakana, a digit, a letter, □ or a circled number.
bool StartsWord(char32_t c) {
    return (c >= U'\u4E00' && c <= U'\u9FFF') || (c >= U'\u30A1' && c <= U'\u30FA') ||
           (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           (c >= U'\uFF10' && c <= U'\uFF19') || (c >= U'\uFF21' && c <= U'\uFF3A') ||
           (c >= U'\uFF41' && c <= U'\uFF5A') || c == U'□' || (c >= U'\u2460' && c <= U'\u2473') ||
           c == U'-' || c == U'\uFF0D';
}

// Whether a line may break between `a` and the `b` after it.
bool BreaksBetween(char32_t a, char32_t b) {
    // The order of the tests matters. A line end breaks whatever follows it; next, nothing breaks
    // before a blank or a closing mark, so 。」 stays whole and a run of blanks stays with the
    // phrase before it.
    if (IsLineEnd(a)) return true;
    if (IsBlank(b) || IsLineEnd(b) || IsClosing(b)) return false;
    if (IsBlank(a)) return true;
    // Tested before `b` is, so two opening brackets in a row stay together with the word they
    // open.
    if (IsOpeningBracket(a)) return false;
    if (IsOpeningBracket(b)) return true;
    if (EndsClause(a)) return true;
    // Hiragana after a closing bracket is taken for a particle, as in 「…」は, and stays on its line.
    if (IsClosingBracket(a)) return !IsHiragana(b);
    // Hiragana followed by hiragana gives no break, so 設定に合う is cut only between に and 合.
    return IsHiragana(a) && StartsWord(b);
}

}  // namespace

// The pieces are views into the caller's bytes, which must outlive them. Empty text gives no
// pieces.
std::vector<std::string_view> PhrasesOf(std::string_view text) {
    std::vector<std::string_view> phrases;
    std::size_t start = 0;
    char32_t last = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Char c = CharAt(text, at);
        if (at > start && BreaksBetween(last, c.code)) {
            phrases.push_back(text.substr(start, at - start));
            start = at;
        }
        last = c.code;
        at += c.size;
    }
    if (start < text.size()) phrases.push_back(text.substr(start));
    return phrases;
}

std::string JoinedWithinPhrases(std::string_view text) {
    std::string out;
    // A three-byte character with its three-byte joiner takes twice its own size, so ordinary
    // Japanese fits without growing the buffer.
    out.reserve(text.size() * 2);
    for (const std::string_view phrase : PhrasesOf(text)) {
        char32_t last = 0;
        for (std::size_t at = 0; at < phrase.size();) {
            const Char c = CharAt(phrase, at);
            const bool apart = IsBlank(last) || IsBlank(c.code) || IsLineEnd(last) || IsLineEnd(c.code);
            if (at > 0 && !apart && (last >= 0x80 || c.code >= 0x80)) out += kWordJoiner;
            out += phrase.substr(at, c.size);
            last = c.code;
            at += c.size;
        }
    }
    return out;
}

}  // namespace hakorune
