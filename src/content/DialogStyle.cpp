/*
 * Gives each kind of dialog piece one fixed colour and applies it. Sprites go through ColorOf by
 * their Piece, while titles and texts on the field use colours that have no Piece.
 */
#include "content/DialogStyle.h"

#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"

namespace content::style {
namespace {

// Warm controls on a dark slate panel: what a finger can press stands out from what only reads.
constexpr engine::Color kShade{0.f, 0.f, 0.f, 0.55f};
constexpr engine::Color kPanel{0.15f, 0.17f, 0.24f, 1.f};
constexpr engine::Color kButton{0.96f, 0.75f, 0.33f, 1.f};
constexpr engine::Color kSwitch{0.50f, 0.80f, 0.60f, 1.f};
constexpr engine::Color kRow{0.30f, 0.35f, 0.47f, 1.f};
constexpr engine::Color kTitle{1.f, 0.88f, 0.55f, 1.f};
constexpr engine::Color kRim{0.08f, 0.09f, 0.12f, 0.9f};

} // namespace

engine::Color ColorOf(Piece piece) {
    switch (piece) {
    case Piece::Shade:
        return kShade;
    case Piece::Panel:
        return kPanel;
    case Piece::Button:
        return kButton;
    case Piece::Switch:
        return kSwitch;
    case Piece::Row:
        return kRow;
    }
    // Only a value outside the enum gets here. With no default label in the switch, a compiler can
    // warn when a new Piece has no case.
    return kPanel;
}

void Paint(engine::Sprite& sprite, Piece piece) { sprite.SetBaseColor(ColorOf(piece)); }

void PaintTitle(engine::TextMesh& title) { title.SetColor(kTitle); }

// Sets the outline alone, so the text keeps whatever fill colour it has.
void PaintOnField(engine::TextMesh& text) { text.SetOutline(kRim); }

} // namespace content::style
