/*
 * Turns a drawn class set into JavaScript values: a sheet's problems, or a page with its drawing
 * calls. Both methods only read the set that copies share, and give null for an index out of
 * range.
 */
#include "web/class_set_doc.h"

#include "base/recorded_page.h"
#include "model/worksheet.h"
#include "sheet/make_print.h"
#include "sheet/pdf_page.h"
#include "web/fixed_pitch.h"
#include "web/page_canvas.h"

using emscripten::val;

namespace hakorune::web {

namespace {

val ProblemObject(const TProblem& p) {
    val o = val::object();
    o.set("first", p.First);
    o.set("second", p.Second);
    o.set("third", p.Third);
    o.set("answer", p.Answer);
    return o;
}

}  // namespace

val ClassSetDoc::Problems(int32_t i) const {
    if (i < 0 || i >= SheetCount()) return val::null();
    const Worksheet sheet = data_->pages.SheetAt(i);
    val out = val::array();
    // Problems are read from slot 1 up to and including ProblemCount, while sheets count from 0.
    for (int32_t slot = 1; slot <= sheet.ProblemCount; ++slot) {
        // A copy, so setting its answer leaves the sheet as drawn.
        TProblem p = sheet.Problems[slot];
        p.Answer = AnswerOf(sheet, p);
        out.call<void>("push", ProblemObject(p));
    }
    return out;
}

val ClassSetDoc::Page(int32_t k) const {
    if (k < 0 || k >= PageCount()) return val::null();
    // Measured at the same resolution that is reported as dpi below.
    RecordedPage recorded(FixedPitchMeasure(kPdfResolution));
    DrawPdfPage(data_->pages, k, recorded);
    CallList list;
    recorded.PlayOn(list);
    val out = val::object();
    out.set("width", kPdfPaperWidth);
    out.set("height", kPdfPaperHeight);
    out.set("dpi", kPdfResolution);
    out.set("name", data_->pages.PageName(k));
    out.set("calls", list.calls());
    return out;
}

}  // namespace hakorune::web
