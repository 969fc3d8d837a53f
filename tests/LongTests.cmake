# Read by ctest after the discovered tests are added. ctest starts the costliest tests first;
# without the costs of an earlier run in the tree, these say which tests take many seconds.
# These lists hold the tests run one by one, each of them seconds long; every picture test
# starts the game in a window besides.
foreach(test IN LISTS app_tests_TESTS game_tests_TESTS)
  if(test MATCHES "^ScreenshotTest\\.")
    set_tests_properties("${test}" PROPERTIES COST 500)
  else()
    set_tests_properties("${test}" PROPERTIES COST 100)
  endif()
endforeach()
# The whole run's pictures take a minute on their own and more beside the other tests.
set_tests_properties("ScreenshotTest.AWholeRunShowsTheAvalancheTheBossTheFlightAndTheResults" PROPERTIES TIMEOUT 360 COST 100000)
