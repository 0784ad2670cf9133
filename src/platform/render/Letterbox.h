#pragma once
// Where the 1280x720 logical screen lands in an output of any size: scaled to fit whole, centred,
// with bars on the other axis. The same fit SDL_RenderSetLogicalSize makes (SDL also maps mouse
// events back through it), so a screenshot knows the size of the picture it reads.
namespace engine {

struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0; // the picture's rectangle in output pixels
    float scale = 1.f;              // output pixels per logical pixel

    static Letterbox Fit(int outputWidth, int outputHeight);
};

} // namespace engine
