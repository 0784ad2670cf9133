/*
 * Tests countAds before raising it: at 5 the sixth result prompts, and the count then becomes 6.
 */
#include "play/RatingPace.h"

#include "platform/core/Saturating.h"
#include "shell/App.h"
#include "shell/RateController.h"
#include "state/GameManager.h"

void PaceRatingPrompt() {
    using G = GameManager;
    if (G::countAds >= 5 && G::countAds % 5 == 0 && G::key_stage >= 2 && G::rate == 0 && App::Rate)
        App::Rate->ShowPrompt();
    engine::AddSaturating(G::countAds, 1);
}
