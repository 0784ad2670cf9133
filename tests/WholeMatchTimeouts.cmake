# Read by ctest after the discovered tests: the arena's whole matches over the room server.
set_tests_properties(ArenaBotsServerRun.FourBotsPlayOneMatchToItsEndAndEveryStakeIsPaidOut
                     ArenaBotsServerRun.WithTheMasterStoppedAtSixtySecondsTheOthersStillTakeEveryStake
                     PROPERTIES TIMEOUT 960)
# A whole match over the room server at four times the wall's pace: about 150 s, more on a busy machine.
set_tests_properties(ArenaFaultsOverTheServer.AWholeMatchOverTheRealServerBehindAPoorNetworkEndsAlikeForEveryoneWhoStays
                     PROPERTIES TIMEOUT 600)
