# Read by ctest after the discovered tests are added.
set_tests_properties("ScreenshotTest.AWholeRunShowsTheAvalancheTheBossTheFlightAndTheResults" PROPERTIES TIMEOUT 360 COST 100000)
