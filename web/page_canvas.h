// The page's drawing surface: a recorded page played into a list of plain objects, one a
// call, that the page's script draws as SVG and writes into its PDF.
#pragma once

#include <emscripten/val.h>

#include <cstdint>
#include <string>

#include "base/canvas.h"
#include "sheet/pdf_page.h"
#include "web/fixed_pitch.h"

namespace hakorune::web {

// The faces the layout names and the embedded faces the page draws them in.
inline std::string FamilyOf(const std::string& face) {
    return face == "ＭＳ ゴシック" ? "Hakorune Gothic" : "Hakorune Mincho";
}

// Plays a recorded page into a list of plain objects, one a call, for the page to draw:
// {op: "font" | "size" | "text" | "color" | "brush" | "rect", ...}. Text calls carry their
// baseline and width, sizes their pixel size at the PDF page's resolution (kPdfResolution).
class CallList final : public Canvas {
    using val = emscripten::val;

public:
    CallList() : calls_(val::array()) {}
    val calls() const { return calls_; }

    void SetFontName(const std::string& face) override {
        val call = Call("font");
        call.set("face", face);
        call.set("family", FamilyOf(face));
        Push(call);
    }
    void SetFontSize(int32_t points) override {
        pixels_ = PixelSize(points, kPdfResolution);
        val call = Call("size");
        call.set("points", points);
        call.set("pixels", pixels_);
        Push(call);
    }
    void TextOut(int32_t x, int32_t y, const std::string& text) override {
        val call = Call("text");
        call.set("x", x);
        call.set("y", y);
        call.set("baseline", y + AscentAt(pixels_));
        call.set("width", TextWidthAt(pixels_, text));
        call.set("text", text);
        Push(call);
    }
    void SetTextColor(Color color) override { Push(Colour("color", color)); }
    int32_t TextWidth(const std::string& text) override { return TextWidthAt(pixels_, text); }
    void SetBrushColor(Color color) override { Push(Colour("brush", color)); }
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
        val call = Call("rect");
        call.set("x1", x1);
        call.set("y1", y1);
        call.set("x2", x2);
        call.set("y2", y2);
        Push(call);
    }

private:
    static val Call(const char* op) {
        val call = val::object();
        call.set("op", std::string(op));
        return call;
    }
    static val Colour(const char* op, Color c) {
        val call = Call(op);
        call.set("r", c.r);
        call.set("g", c.g);
        call.set("b", c.b);
        return call;
    }
    void Push(const val& call) { calls_.call<void>("push", call); }

    val calls_;
    int32_t pixels_ = PixelSize(0, kPdfResolution);
};

}  // namespace hakorune::web
