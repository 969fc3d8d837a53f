/*
 * Gives each button a fixed number, with 0 for none; the values are written out so that adding an
 * entry does not shift the others.
 */
#pragma once

namespace squelbo {

// Identity of a pressed button, carried by UIEvents::ButtonPressed.
enum class GameButtonType {
    None = 0,
    Pause = 1,
    Continue = 2,
    Quit = 3,
    Restart = 4,
    Yes = 5,
    No = 6,
    GoToMenu = 7,
    GoToHills = 8,
    PlayStory = 9,
    GoToShop = 10,
    Back = 11,
    LaunchPowerPlay = 12,
    DBG_DeleteSaveGame = 13,
    DBG_GetClay = 14,
    ResetTutorials = 15,
    TermsOfService = 16,
    PrivacyPolicy = 17,
    SkipQuest = 18,
    DoRewardedAd = 19,
    LaunchMerchURL = 20,
    LaunchWebsiteURL = 21,
    LaunchSquelboClassicAppstore = 22,
};

} // namespace squelbo
