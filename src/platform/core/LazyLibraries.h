#pragma once
// The window, sound, text, picture and web libraries are opened when the game first calls into one of them, not
// when it starts: a headless run never loads them (nor the many libraries they bring), and starts in a fraction
// of the time. A library that cannot be opened then, or lacks a function, ends the game with a line naming it,
// as the system's loader would have at start.
namespace engine::LazyLibraries {

enum class Library { Sdl2, Sdl2Mixer, Sdl2Ttf, Sdl2Image, Curl };

// Whether the game has called into LIBRARY yet (and so opened it).
bool Loaded(Library library);

} // namespace engine::LazyLibraries
