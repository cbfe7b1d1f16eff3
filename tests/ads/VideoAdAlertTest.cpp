/*
 * Checks the popup raised when a player asks for a video and none is loaded: its wording, its
 * closing, and what is logged when its template or close button is absent. Tests that raise it
 * call Launch first and make their changes to language or template before RaiseTheAlert.
 */
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "content/LanguageManager.h"
#include "content/LevelsManager.h"
#include "content/WordIds.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace longshot {
namespace {

class VideoAdAlertTest : public testing::AdsFixture {
  protected:
    // Lets the player ask for a video that no network has, so the alert comes up.
    GameObject* RaiseTheAlert() {
        // The request is answered one frame later, so the lookup comes after the second step. It
        // gives null when no popup was made.
        Step();
        ads().ShowRewardedVideo();
        Step();
        return engine().Find("VideoAdAlertPopup");
    }
};

TEST_F(VideoAdAlertTest, ThePopupSaysNoVideoIsAvailableInThePlayersLanguage) {
    Launch();
    host().AddComponent<LevelsManager>();
    EXPECT_TRUE(host().AddComponent<LanguageManager>().ChangeLanguage(2).ok());
    GameObject* popup = RaiseTheAlert();
    ASSERT_NE(popup, nullptr);
    Step();  // the label starts
    GameObject* message = popup->FindChild("Panel/MessageText");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetComponent<Text>()->text(),
              LanguageManager::Instance()->Word(WordIds::kNoVideoAvailable));
    // The comparison above would also hold if the word table had the wrong text, so the literal
    // pins the German wording that language 2 must give.
    EXPECT_EQ(message->GetComponent<Text>()->text(),
              "Gerade ist kein Video verfügbar. Bitte versuche es später noch einmal.");
    for (const auto& line : engine().log().lines()) {
        EXPECT_EQ(line.level, LogLevel::Info) << line.text;
    }
}

TEST_F(VideoAdAlertTest, TheCloseButtonTakesThePopupAwayAtTheEndOfTheFrame) {
    Launch();
    GameObject* popup = RaiseTheAlert();
    ASSERT_NE(popup, nullptr);
    GameObject* close = popup->FindChild("Panel/CloseBtn");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->GetComponent<Button>()->Click());
    // The popup can no longer be found straight after the click, before the frame has ended; after
    // the step its children must be gone too.
    EXPECT_EQ(engine().Find("VideoAdAlertPopup"), nullptr);
    Step();
    EXPECT_EQ(popups(), 0u);
    EXPECT_EQ(engine().Find("CloseBtn"), nullptr);
}

TEST_F(VideoAdAlertTest, AMissingTemplateIsLoggedAndNothingIsShown) {
    Launch();
    ads().VideoAdAlertPopup = "Popups/NoSuchPopup";
    EXPECT_EQ(RaiseTheAlert(), nullptr);
    EXPECT_TRUE(Logged("the popup \"Popups/NoSuchPopup\" could not be shown"));
    // The request counts as answered even though no popup could be made, so the flag must not stay
    // set.
    EXPECT_FALSE(ads().ShowRewardVideoOnLoad);
}

TEST_F(VideoAdAlertTest, APopupWithoutItsCloseButtonSaysSo) {
    Launch();
    engine().CreateObject("Bare").AddComponent<VideoAdAlert>();
    EXPECT_TRUE(Logged("VideoAdAlert on \"Bare\" has no CloseBtn"));
}

}  // namespace
}  // namespace longshot
