# Read by ctest after the discovered tests: the arena bots' whole matches over the room server.
set_tests_properties(ArenaBotsServerRun.FourBotsPlayOneMatchToItsEndAndEveryStakeIsPaidOut
                     ArenaBotsServerRun.WithTheMasterStoppedAtSixtySecondsTheOthersStillTakeEveryStake
                     PROPERTIES TIMEOUT 960)
