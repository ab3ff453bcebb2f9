#!/usr/bin/python3
"""The sheet's two faces for the web page: IPA Mincho and IPA Gothic cut down to the characters
the sheets draw (characters.txt) and renamed, as the IPA Font License asks of a derived font.

    /usr/bin/python3 web/fonts/subset.py OUT_DIR

writes OUT_DIR/hakorune-mincho.ttf and OUT_DIR/hakorune-gothic.ttf, and OUT_DIR/faces.json with,
by family, each face's file and what a PDF needs to embed it (its PostScript name, its metrics in
thousandths of an em, every character's glyph and advance), so that the page's PDF writer needs
no font engine of its own. The page measures text without a font engine, from the faces being
fixed-pitch (a half-width character half an em wide, any other one em) with a 2048-unit em and an
ascender of 1802 units: the script checks this of every character it keeps and stops when a font
says otherwise.

To use the original fonts instead, point ORIGINALS below at them (or at any fixed-pitch face with
the same metrics) and build again; the page embeds whatever this script writes."""

import json
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

HERE = pathlib.Path(__file__).resolve().parent
ORIGINALS = {
    "hakorune-mincho.ttf": ("/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf", "Hakorune Mincho"),
    "hakorune-gothic.ttf": ("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf", "Hakorune Gothic"),
}
UNITS_PER_EM = 2048
ASCENDER = 1802


def is_half_width(c):
    n = ord(c)
    return 0x20 <= n <= 0x7E or 0xFF61 <= n <= 0xFFDC


def check_metrics(font, characters, source):
    if font["head"].unitsPerEm != UNITS_PER_EM or font["hhea"].ascent != ASCENDER:
        sys.exit(f"{source}: em {font['head'].unitsPerEm}, ascender {font['hhea'].ascent}; "
                 f"the page measures with {UNITS_PER_EM} and {ASCENDER}")
    cmap = font.getBestCmap()
    for c in characters:
        if ord(c) not in cmap:
            sys.exit(f"{source} has no glyph for {c!r}")
        advance = font["hmtx"][cmap[ord(c)]][0]
        wanted = UNITS_PER_EM // 2 if is_half_width(c) else UNITS_PER_EM
        if advance != wanted:
            sys.exit(f"{source}: {c!r} advances {advance}, the page measures {wanted}")


def rename(font, family):
    """Every name the original carries for itself is replaced; the copyright and licence
    notices stay."""
    names = font["name"]
    postscript = family.replace(" ", "")
    for record in list(names.names):
        if record.nameID in (1, 2, 3, 4, 6, 16, 17, 18, 21, 22):
            names.removeNames(nameID=record.nameID)
    for platform, encoding, language in ((3, 1, 0x409), (1, 0, 0)):
        names.setName(family, 1, platform, encoding, language)
        names.setName("Regular", 2, platform, encoding, language)
        names.setName(f"{family}; subset for Hakorune's web page", 3, platform, encoding, language)
        names.setName(family, 4, platform, encoding, language)
        names.setName(postscript, 6, platform, encoding, language)
    if "CFF " in font:
        sys.exit("CFF outlines are not expected here")


def pdf_face(path):
    """The face as the PDF's font descriptor and widths give it: lengths in thousandths of an em,
    glyphs as [character's code point (null for .notdef), glyph, advance] sorted by glyph."""
    font = TTFont(path)
    scale = 1000 / font["head"].unitsPerEm
    head, hhea, os2, post = font["head"], font["hhea"], font["OS/2"], font["post"]
    family_class = os2.sFamilyClass
    flags = 1 << 2  # symbolic: the text is shown by glyph, not by a standard encoding
    if post.isFixedPitch:
        flags |= 1 << 0
    if 1 <= family_class <= 7:
        flags |= 1 << 1  # serif
    if family_class == 10:
        flags |= 1 << 3  # script
    if head.macStyle & 2:
        flags |= 1 << 6  # italic
    glyph_ids = font.getReverseGlyphMap()
    first_character = {}
    for code, glyph in sorted(font.getBestCmap().items()):
        first_character.setdefault(glyph, code)
    first_character.setdefault(font.getGlyphOrder()[0], None)  # .notdef, shown for no character
    glyphs = sorted((glyph_ids[glyph], code, font["hmtx"][glyph][0]) for glyph, code in first_character.items())
    cap_height = getattr(os2, "sCapHeight", 0) or hhea.ascent
    return {
        "postscriptName": font["name"].getDebugName(6),
        "flags": flags,
        "bbox": [round(v * scale, 3) for v in (head.xMin, head.yMin, head.xMax, head.yMax)],
        "italicAngle": post.italicAngle,
        "ascent": round(hhea.ascent * scale, 3),
        "descent": round(hhea.descent * scale, 3),
        "capHeight": round(cap_height * scale, 3),
        "xHeight": round((getattr(os2, "sxHeight", 0) or 0) * scale, 3),
        "glyphs": [[code, glyph, round(advance * scale, 3)] for glyph, code, advance in glyphs],
    }


def main():
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    characters = (HERE / "characters.txt").read_text(encoding="utf-8").strip("\n")
    faces = {}
    for name, (source, family) in ORIGINALS.items():
        font = TTFont(source, recalcTimestamp=False)  # saved with the original's date: the same bytes every build
        check_metrics(font, characters, source)
        options = subset.Options()
        options.layout_features = []  # the sheets draw plain horizontal text
        options.name_IDs = ["*"]
        options.name_languages = ["*"]
        options.notdef_outline = True
        options.hinting = False
        options.recalc_timestamp = False
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=characters)
        subsetter.subset(font)
        rename(font, family)
        font.save(out / name)
        faces[family] = {"file": name, **pdf_face(out / name)}
        print(out / name)
    (out / "faces.json").write_text(json.dumps(faces, ensure_ascii=False) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
