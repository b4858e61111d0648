/*
 * Plays short stretches of level 13 out of the usual order and checks that locks, plants and the
 * fountain hold back until their conditions are met.
 */
#include "tests/play.h"

namespace {

using Level13 = Play;

TEST_F(Level13, ADryFountainFillsNoCanAndAFullOneWaitsToBeTaken) {
    playUpTo(13, "select 2");
    play("select 1\n press tap\n expect bar 1 2");
    play("select 2\n press tap\n press back_btn\n press hit6\n select 1\n press tap");
    play("press back_btn\n press hit6\n press thing3\n press back_btn\n press hit6\n expect bar 3");
    EXPECT_FALSE(clip("fountain.thing3").visible());
}

TEST_F(Level13, TheCupboardCannotBeGuessedBeforeTheVineBlooms) {
    play("level 13\n wait 10\n press hit2\n solve visitorButtons\n wait 1000");
    // The right buttons were pressed and 1000 has passed, so only the missing clue can be keeping
    // the cupboard shut.
    EXPECT_FALSE(room().is("cupboardOpen"));
}

TEST_F(Level13, TheCaseOpensThoughItsViewIsLeft) {
    play("level 13\n wait 10\n press hit5\n solve butterflyTiles\n press back_btn\n wait 300");
    play("expect view bg1\n press hit5\n press thing5\n expect bar 5");
}

TEST_F(Level13, TheKeyFitsOnlyOnceTheIvyIsCut) {
    playUpTo(13, "select 4");
    // Both objects stay in the bar: trying the key on the uncut ivy must not use it up.
    play("select 5\n press latch\n expect bar 4 5");
    play("select 4\n press latch\n press back_btn\n wait 10\n press hit4\n select 5\n press latch");
    play("wait 1700\n expect screen escapepage");
}

}  // namespace
