// A class set drawn from settings with a seed, as the page shows, prints and writes it: its
// problems and its pages as the canvas adapter's lists of calls.
#pragma once

#include <emscripten/val.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/convert.h"
#include "base/random.h"
#include "model/class_set.h"
#include "model/mixed.h"
#include "model/settings.h"
#include "sheet/class_set_pages.h"

namespace hakorune::web {

// A class set drawn from settings with a seed, and its pages. Copies share one set.
class ClassSetDoc {
public:
    ClassSetDoc(const Settings& settings, int32_t sheets, RandomSource& random, int32_t placement)
        : data_(std::make_shared<Data>(settings, sheets, random, placement)) {}
    // A set of mixed sheets, drawn as DrawMixedClassSet draws it.
    ClassSetDoc(const MixedSettings& mixed, int32_t sheets, RandomSource& random, int32_t placement)
        : data_(std::make_shared<Data>(mixed, sheets, random, placement)) {}

    int32_t SheetCount() const {
        return static_cast<int32_t>(data_->set.sheets.size() + data_->mixed.sheets.size());
    }
    int32_t PageCount() const { return data_->pages.PageCount(); }
    std::string Admissible() const { return ToDecimal(data_->set.admissible); }
    bool ShortSheets() const { return data_->set.shortSheets; }

    // Sheet i's problems in sheet order: {first, second, third, answer}, answer as AnswerOf.
    emscripten::val Problems(int32_t i) const;
    // Page k on the paper of a PDF page (sheet/pdf_page.h), as the desktop writes one,
    // measured with the fixed-pitch faces: {width, height, dpi, name, calls}, the paper's size
    // in device units at dpi, the calls placed on the paper.
    emscripten::val Page(int32_t k) const;

private:
    struct Data {
        Data(const Settings& settings, int32_t sheets, RandomSource& random, int32_t placement)
            : set(DrawClassSet(settings, settings.ProblemCount, sheets, random)),
              pages(settings, set, settings.ProblemNumber,
                    static_cast<AnswerPlacement>(placement)) {}
        Data(const MixedSettings& settings, int32_t sheets, RandomSource& random, int32_t placement)
            : mixed(DrawMixedClassSet(settings, sheets, random)),
              pages(settings, mixed, settings.ProblemNumber,
                    static_cast<AnswerPlacement>(placement)) {}
        ClassSet set;         // a set of one setting's sheets, or
        MixedClassSet mixed;  // a set of mixed sheets
        ClassSetPages pages;
    };
    std::shared_ptr<const Data> data_;
};

}  // namespace hakorune::web
