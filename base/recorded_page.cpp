/*
 * Records drawing calls as a list of steps and replays them on another canvas. The face and size
 * are also kept beside the list, because TextWidth must answer while recording, when there is no
 * real canvas to ask.
 */
#include "base/recorded_page.h"

#include <utility>

namespace hakorune {

RecordedPage::RecordedPage(TextMeasure measure) : measure_(std::move(measure)) {}

void RecordedPage::SetFontName(const std::string& face) {
    face_ = face;
    steps_.emplace_back(FontName{face});
}

void RecordedPage::SetFontSize(int32_t points) {
    points_ = points;
    steps_.emplace_back(FontSize{points});
}

void RecordedPage::TextOut(int32_t x, int32_t y, const std::string& text) {
    steps_.emplace_back(Text{x, y, text});
}

void RecordedPage::SetTextColor(Color color) { steps_.emplace_back(TextColor{color}); }

// Adds no step. Before a font is set, the measure is given an empty face and size 0.
int32_t RecordedPage::TextWidth(const std::string& text) { return measure_(face_, points_, text); }

void RecordedPage::SetBrushColor(Color color) { steps_.emplace_back(Brush{color}); }

void RecordedPage::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    steps_.emplace_back(Box{x1, y1, x2, y2});
}

namespace {

// Joins several lambdas into one visitor, with overload resolution choosing by step type.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

// Leaves the steps in place, so a page can be played repeatedly. A new step type needs its own
// lambda here, or std::visit does not compile.
void RecordedPage::PlayOn(Canvas& target) const {
    for (const auto& step : steps_) {
        std::visit(Overloaded{
                       [&](const FontName& s) { target.SetFontName(s.face); },
                       [&](const FontSize& s) { target.SetFontSize(s.points); },
                       [&](const Text& s) { target.TextOut(s.x, s.y, s.text); },
                       [&](const TextColor& s) { target.SetTextColor(s.color); },
                       [&](const Brush& s) { target.SetBrushColor(s.color); },
                       [&](const Box& s) { target.Rectangle(s.x1, s.y1, s.x2, s.y2); },
                   },
                   step);
    }
}

}  // namespace hakorune
