#pragma once
// A canvas that keeps a line per call, for tests of what is drawn and in which order.
#include "platform/core/Canvas.h"

#include <string>
#include <vector>

namespace testing_support {

class RecordingCanvas : public engine::Canvas {
  public:
    struct Call {
        std::string op; // "FillRect", "StrokeRect", "Line", "Circle", "Polygon", "Text", "PushClip", "PopClip"
        engine::DrawSpace space = engine::DrawSpace::World;
        std::string text; // Text only
    };
    std::vector<Call> calls;

    void FillRect(engine::DrawSpace s, engine::Vector2, engine::Vector2, float, engine::Color) override {
        calls.push_back({"FillRect", s, {}});
    }
    void StrokeRect(engine::DrawSpace s, engine::Vector2, engine::Vector2, float, engine::Color) override {
        calls.push_back({"StrokeRect", s, {}});
    }
    void Line(engine::DrawSpace s, engine::Vector2, engine::Vector2, float, engine::Color) override {
        calls.push_back({"Line", s, {}});
    }
    void Circle(engine::DrawSpace s, engine::Vector2, float, engine::Color, bool) override {
        calls.push_back({"Circle", s, {}});
    }
    void Polygon(engine::DrawSpace s, std::span<const engine::Vector2>, engine::Color) override {
        calls.push_back({"Polygon", s, {}});
    }
    void Text(engine::DrawSpace s, engine::Vector2, const std::string& utf8, float, engine::Color,
              engine::TextAlign) override {
        calls.push_back({"Text", s, utf8});
    }
    void PushClip(engine::DrawSpace s, engine::Vector2, engine::Vector2) override {
        calls.push_back({"PushClip", s, {}});
    }
    void PopClip() override { calls.push_back({"PopClip", engine::DrawSpace::World, {}}); }

    // The texts drawn, in order.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.op == "Text") out.push_back(c.text);
        return out;
    }
};

} // namespace testing_support
