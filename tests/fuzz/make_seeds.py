#!/usr/bin/env python3
"""Makes the fuzzers' seeds (tests/fuzz/seeds/<target>/) from the tests' own cases: the string
literals of tests/*_test.cpp and tests/qt/*_test.cpp, and those of the web page's tests
(web/tests/*.mjs), sorted by what they look like: addresses, a part's words, JSON texts,
dates, numbers. The fuzzers that take bytes get the ranges and choices of the tests' addresses
packed as they read them. Each seed is named by the SHA-1 of its content, as libFuzzer names
its finds; run again after the tests change:  python3 tests/fuzz/make_seeds.py
"""
import glob
import hashlib
import os
import re
import shutil
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SEEDS = os.path.join(ROOT, "tests", "fuzz", "seeds")

ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'",
           "a": "\a", "b": "\b", "f": "\f", "v": "\v", "?": "?", "`": "`", "$": "$"}


def unescape(body):
    out, i = [], 0
    while i < len(body):
        c = body[i]
        if c != "\\" or i + 1 == len(body):
            out.append(c)
            i += 1
            continue
        e = body[i + 1]
        if e == "x":
            m = re.match(r"[0-9a-fA-F]{1,2}", body[i + 2:])
            out.append(chr(int(m.group(0), 16)) if m else "x")
            i += 2 + (len(m.group(0)) if m else 0)
        elif e == "u" and re.match(r"[0-9a-fA-F]{4}", body[i + 2:i + 6]):
            out.append(chr(int(body[i + 2:i + 6], 16)))
            i += 6
        else:
            out.append(ESCAPES.get(e, e))
            i += 2
    return "".join(out)


def to_bytes(text):
    # \x escapes stand for bytes; everything else is UTF-8.
    out = bytearray()
    for c in text:
        out += bytes([ord(c)]) if 0x80 <= ord(c) < 0x100 else c.encode("utf-8", "surrogatepass")
    return bytes(out)


CPP_TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|(?:u8|L|u|U)?R"([^(\s]*)\((.*?)\)\1"'
                       r'|(?:u8|L|u|U)?"((?:[^"\\\n]|\\.)*)"|\'(?:[^\'\\\n]|\\.)+\'', re.S)


def cpp_literals(path):
    """Each string literal, adjacent ones joined as the compiler joins them."""
    source = open(path, encoding="utf-8").read()
    literals, last_end, current = [], None, None
    for m in CPP_TOKEN.finditer(source):
        if m.group(0).startswith(("//", "/*")) or m.group(0).startswith("'"):
            continue
        text = m.group(2) if m.group(2) is not None else unescape(m.group(3))
        if current is not None and source[last_end:m.start()].strip() == "":
            current += text
        else:
            if current is not None:
                literals.append(current)
            current = text
        last_end = m.end()
    if current is not None:
        literals.append(current)
    return literals


JS_TOKEN = re.compile(r"//[^\n]*|/\*.*?\*/|'((?:[^'\\\n]|\\.)*)'|\"((?:[^\"\\\n]|\\.)*)\""
                      r"|`((?:[^`\\]|\\.)*)`", re.S)


def js_literals(path):
    literals = []
    for m in JS_TOKEN.finditer(open(path, encoding="utf-8").read()):
        body = next((g for g in m.groups() if g is not None), None)
        if body is None:
            continue
        # A template's places hold a small number.
        literals.append(unescape(re.sub(r"\$\{[^}]*\}", "2", body)))
    return literals


NAMES = {"add", "sub", "first", "second", "answer", "carry", "fix", "three", "problems",
         "number", "sheets", "answers", "seed", "blank", "score", "grid", "large", "practice",
         "order", "part"}
PART_NAMES = {"add", "sub", "first", "second", "answer", "carry", "fix", "three", "problems",
              "blank"}


def is_address(text):
    parts = [p for p in text.lstrip("#").split("&") if p]
    return bool(parts) and ("&" in text or "=" in text) and all(
        p.split("=", 1)[0].strip() in NAMES for p in parts)


def is_part_words(text):
    words = text.split()
    return len(words) > 1 and all(w.split("=", 1)[0] in PART_NAMES for w in words)


def is_json(text):
    t = text.strip()
    return len(t) > 1 and t[0] in "{[" and ('"' in t or t[-1] in "}]")


def is_date(text):
    return re.match(r"^\d{4}-\d\d-\d\dT", text) is not None


def numbers(text):
    return re.fullmatch(r"\s*[-+＋－]?[\d０-９][\d０-９,]*\s*|.{0,3}", text) is not None


# Whole records, as RecordToJson writes them, of the tests' cases: SampleRecord in
# tests/practice_test.cpp (three problems: right at once, right at the second try, wrong twice)
# and the grid's cell of tests/practice_screen_test.cpp (AGridCellsPlaceReadsOnlyWhole). The
# tests build them in code, so they hold no such literal; without a record that reads to start
# from, the fuzzer seldom gets past the record's head.
RECORDS = [
    '{"format":"hakorune-practice","version":1,"date":"2026-12-16T09:30:05Z",'
    '"address":"add&first=0..9&second=0..9&answer=0..18&carry=mixed&problems=20&number=1'
    '&sheets=1&answers=none&seed=7","name":"ゆい","total":3,"right":2,"ms":10200,"problems":['
    '{"first":2,"second":3,"third":0,"answer":5,"blank":0,"expected":5,"answers":[5],'
    '"right":true,"ms":1200},'
    '{"first":4,"second":4,"third":0,"answer":8,"blank":1,"expected":4,"answers":[8,4],'
    '"right":true,"ms":4500},'
    '{"first":1,"second":6,"third":0,"answer":7,"blank":2,"expected":6,"answers":[-7,5],'
    '"right":false,"ms":4500}]}',
    '{"format":"hakorune-practice","version":1,"date":"2026-12-16T10:00:00+09:00",'
    '"address":"add&first=1..9&second=1..9&answer=2..18&grid=5&seed=2","name":"","total":1,'
    '"right":1,"ms":900,"problems":[{"first":5,"second":5,"third":0,"answer":10,"blank":0,'
    '"expected":10,"row":1,"column":1,"answers":[10],"right":true,"ms":900}]}',
]


# Practices' records for the teacher (handin/handin_record.h), as WriteHandin writes them, of
# tests/handin_test.cpp's kinds of sheet (two numbers, a 25ます grid with negative cells, 3-digit
# answers wrong twice, three numbers, mixed □ places, a practice stopped after 7 problems, a
# 百ます grid stopped before the first): the tests build them in code, and a text that reads
# is not found by chance past its checksum.
HANDIN = [
    'Y603TC6NH0Q5H4SPI4WM7K/L8%S6%N+UNK/L0GOQS96TJ:W54JT-$TDJVFWTDOLC75:Z66ILKVAY1M*%95G0F:S*XF4M8DDI310$ 2Q:D-2',
    'Y603TC6NHMQ55O7MHTNUE7A9J1SW7P.793NCJ1S47P-0H8YHG0CQ.S*9G77LZ0T0TKH7OUZC0IAHJN435BJ1 WIBKESP1WI8KCGGJB2N8JSQ+HPSU2WGGBMNF+SAHGCVASUU7581%2G31L1M9JITJP7Y04CGAGJREW',
    'Y603TC6NHK35OJGFGWFGWFGW:7W RESOS*ZD6ZT3ELFGS4 S%%1753I3L0XUKGSWSA7N3UMV3JSZPR0WSTM958E%GSOR5HHFIHJN90VM980LZ:L8RNBI2:VUQ37*04HXKXF3I+5M*GX.VAP9E5BMRTI5CVXPN98N3GH:ENLKMMNDX5+VU1ZJ29KGQMX19B*5NTDX.V$EBI9JNKTV3HFXPCQJN3GSMGFD4JNNJ35%VUJ/A/4C-DM/*H%U5+2E34',
    'Y603TC6NH5Q500WKHI1.J%6R4JEP-B51S%6R08CZ 4H0Q4/AMT83LTW+O6UF*TO*3EHEE1WDPPCI4L2U1T-2VJA9VAPSG11257CO9SBFJO34WK408A8Y06HOQ0G54',
    'Y603TC6NH*J5W04JD2BSE3UR6 15O5UO73URMN1CZGIHFFQKP4P2N6.FG/%F+AWN/B5PHDN64N3%TMXOKU19PTIF.O7BN*8967CT.D:Z62WGPCD3KS080-GLW1B:8RN7BG%8KG0-O934U4:R/5ECCOAEOE5R8BW',
    'Y603TC6NH5Q5-NCKHI1.JI7R4JEP-B51SI7R08CZ 4B0QB%2+PA5Q2U+EX%OMF5.3H748580:TU6*7%D3BS4',
    'Y603TC6NH5Q5JODKHI+-JE3J4JEP-B:0SE3J08CZ 4/:P92JWQ6R36TTK800NRGG3',
]


def int32(v):
    return max(-2**31, min(2**31 - 1, v))


def packed(address):
    """The address's ranges and choices as fuzz_generator and fuzz_problem_space read bytes."""
    parts = dict(p.split("=", 1) if "=" in p else (p, "") for p in address.lstrip("#").split("&"))
    ranges = []
    for name in ("first", "second", "answer"):
        m = re.fullmatch(r"(-?\d+)\.\.(-?\d+)", parts.get(name, "0..0"))
        if not m:
            return None
        ranges.append((int32(int(m.group(1))), int32(int(m.group(2)))))
    op = 1 if "sub" in parts else 0
    carry = {"none": 0, "all": 1}.get(parts.get("carry"), 2)
    kinds = {"add-add": 0, "sub-sub": 1, "sub-add": 2}
    three = parts.get("three") in kinds
    kind = kinds.get(parts.get("three"), 0)
    count = 1 if parts.get("problems", "20") == "20" else 0
    fix = 0
    for word in re.findall(r"fix=(\w+)", address):
        fix |= {"first10": 1, "second10": 2, "first100": 4, "second100": 8}.get(word, 0)
    seed = int(parts["seed"]) if parts.get("seed", "").isdigit() else 7
    generator = struct.pack("<6i6BQ", *[v for r in ranges for v in r], op, carry, int(three),
                            kind, count, fix, seed % 2**64)

    def width(lo, hi):
        return min(abs(hi - lo), 39) | (128 if hi < lo else 0)
    answer_width = min(abs(ranges[2][1] - ranges[2][0]), 255)
    flags3 = (0x70 | kind) if three else (2 if ranges[2][1] < ranges[2][0] else 0)
    space = struct.pack("<3i3B4B", ranges[0][0], ranges[1][0], ranges[2][0],
                        width(*ranges[0]), width(*ranges[1]), answer_width, op, carry, fix, flags3)
    return generator, space


def main():
    literals = []
    for path in sorted(glob.glob(os.path.join(ROOT, "tests", "*_test.cpp")) +
                       glob.glob(os.path.join(ROOT, "tests", "qt", "*_test.cpp"))):
        literals += [(os.path.basename(path), t) for t in cpp_literals(path)]
    for path in sorted(glob.glob(os.path.join(ROOT, "web", "tests", "*.mjs"))):
        literals += [(os.path.basename(path), t) for t in js_literals(path)]

    seeds = {name: set() for name in ("fuzz_link", "fuzz_part_words", "fuzz_json",
                                      "fuzz_practice_record", "fuzz_convert", "fuzz_generator",
                                      "fuzz_problem_space", "fuzz_handin")}
    for source, text in literals:
        data = to_bytes(text)
        if is_address(text):
            seeds["fuzz_link"].add(data)
            seeds["fuzz_part_words"].add(data)
            for part in re.findall(r"part=([^&]*)", text):
                seeds["fuzz_part_words"].add(to_bytes(part.replace(";", " ")))
            if "part=" not in text and (p := packed(text)):
                seeds["fuzz_generator"].add(p[0])
                seeds["fuzz_problem_space"].add(p[1])
        if is_part_words(text):
            seeds["fuzz_part_words"].add(data)
            seeds["fuzz_link"].add(to_bytes("order=mixed&part=" + ";".join(text.split())))
        if is_json(text):
            seeds["fuzz_json"].add(data)
            seeds["fuzz_practice_record"].add(data)
        elif re.match(r'^"\w+" ?:', text):
            # A member the tests put in a record, as an object of its own.
            seeds["fuzz_json"].add(b"{" + data + b"}")
        if is_date(text):
            seeds["fuzz_practice_record"].add(data)
        if source in ("convert_test.cpp", "units_test.cpp") and numbers(text):
            seeds["fuzz_convert"].add(data)

    for record in RECORDS:
        seeds["fuzz_json"].add(record.encode("utf-8"))
        seeds["fuzz_practice_record"].add(record.encode("utf-8"))

    for text in HANDIN:
        seeds["fuzz_handin"].add(text.encode("ascii"))

    for name, found in seeds.items():
        folder = os.path.join(SEEDS, name)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        for data in found:
            with open(os.path.join(folder, hashlib.sha1(data).hexdigest()), "wb") as f:
                f.write(data)
        print(f"{name}: {len(found)} seeds")


if __name__ == "__main__":
    main()
