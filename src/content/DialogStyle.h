#pragma once
// The one look of every dialog and menu screen: the shade over what lies under a dialog, the dialog's panel,
// its title, its buttons, switches and list rows. Builders of dialogs and screens paint their pieces here, so
// a change of style is made once.
#include "platform/core/Vec.h"

namespace engine {
class Sprite;
class TextMesh;
} // namespace engine

namespace content::style {

enum class Piece { Shade, Panel, Button, Switch, Row };

// What a piece looks like: its colour, whatever its sprite is called.
engine::Color ColorOf(Piece piece);
// Gives SPRITE the look of PIECE.
void Paint(engine::Sprite& sprite, Piece piece);
// A dialog's title colour (its size goes with its screen's units).
void PaintTitle(engine::TextMesh& title);
// A text of a play screen that stands straight on the field, where the sky's sun or a name's own colour in the sky
// can pass behind it: a dark rim keeps it readable on any ground.
void PaintOnField(engine::TextMesh& text);

} // namespace content::style
