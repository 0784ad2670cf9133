#pragma once
// The rating prompt after a finished run: every fifth result since the app started (the 6th, 11th, ...), once the
// player has unlocked stage 2, until the player has chosen to rate.
void PaceRatingPrompt();
