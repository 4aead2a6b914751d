# Read by ctest after the discovered tests: every test of the unit programs (unit_programs, the
# lists gtest_discover_tests leaves in <program>_TESTS) takes the "quick" label as well, but
# the ones below, which take a second or more (sweeps of every shipped text, clip, sprite or
# plan). So `ctest -L quick` stays a loop of a few seconds.
set(slow_unit_tests
  ShippedContent.PassesTheChecker
  Simulated.EveryShippedPlanReachesItsEnding
  ShippedClips.AreStereoAt48kHzAtOneLoudnessBelowFullScaleAndStartOnSilence
  ShippedClips.MusicLoopsRunFromTheirEndIntoTheirStartWithoutAStep
  LineBreaks.ALastLineIsNeverALoneWord
  LineBreaks.NoJapaneseLineStartsWithASmallKanaOrALengthMark
  SpriteAssets.EverySpriteLoadsAtItsDeclaredSizeAndIsNotBlank
  FilePrefs.KilledInTheMiddleOfSavesTheFileAlwaysLoads
  WeekSaves.AGameSavedMidWeekRunsInWholeWeeksToTheOfferAndTheEnding
  NewLanguage.AFifteenthColumnAddedByTheRecipePassesTheCheckAndShowsItsTexts)
foreach(program ${unit_programs})
  foreach(t ${${program}_TESTS})
    list(FIND slow_unit_tests "${t}" at)  # ctest's scripts know no IN_LIST
    if(at EQUAL -1)
      set_tests_properties(${t} PROPERTIES LABELS "unit;quick")
    endif()
  endforeach()
endforeach()
