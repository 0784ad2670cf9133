#pragma once
// What an enemy reaches of the play-scene driver: the end of the run, when a boss falls. The driver's
// folder sits above the enemies', so they know it only through this; the driver implements it.
class RunOutcome {
  public:
    virtual ~RunOutcome() = default;

    // The first of the two ends the run; any later call changes nothing.
    virtual void Win() = 0;
    virtual void Lose() = 0;
};
