// Geometry, the question count texts, sound cues and the backdrop keys of the preparation.
#include <gtest/gtest.h>

#include <fstream>

#include "common/text_cipher.h"
#include "delivery/preparation.h"
#include "delivery/question_count.h"
#include "common/sound_cues.h"
#include "common/window_geometry.h"
#include "support/fakes.h"
#include "support/param_names.h"

namespace quiz {
namespace {

using testing::FakePlatform;
using testing::FakePrompts;
using testing::TempFolder;

TEST(WindowGeometry, CentresInWholeTwips) {
  EXPECT_EQ(centredOnScreen({0, 0, 4001, 3001}, {15360, 11520}), (TwipRect{5679, 4259, 4001, 3001}));
  // A window larger than the screen goes above and left of it.
  EXPECT_EQ(centredOnScreen({0, 0, 16000, 12000}, {15360, 11520}), (TwipRect{-320, -240, 16000, 12000}));
}

struct SlotCase {
  WindowPlacement slot;
  SlotPositionRule rule;
  TwipRect expected;
};
class SlotPlacement : public ::testing::TestWithParam<SlotCase> {};
TEST_P(SlotPlacement, SizeAndPositionFromTheSlot) {
  const SlotCase& c = GetParam();
  EXPECT_EQ(placedBySlot({1, 1, 3000, 1500}, c.slot, {15360, 11520}, c.rule), c.expected);
}
INSTANTIATE_TEST_SUITE_P(
    Slots, SlotPlacement,
    ::testing::Values(
        // Nothing stored: centred.
        SlotCase{{}, SlotPositionRule::SumNotZero, {6180, 5010, 3000, 1500}},
        // "explanation.move 10, 20, 400, 300": left 150, top 300, 6000 x 4500.
        SlotCase{{300, 150, 6000, 4500}, SlotPositionRule::SumNotZero, {150, 300, 6000, 4500}},
        // Size only: the new size centred.
        SlotCase{{0, 0, 6000, 0}, SlotPositionRule::SumNotZero, {4680, 5010, 6000, 1500}},
        // Top and left that cancel out: centred by the sum rule, placed by the either rule.
        SlotCase{{-150, 150, 0, 0}, SlotPositionRule::SumNotZero, {6180, 5010, 3000, 1500}},
        SlotCase{{-150, 150, 0, 0}, SlotPositionRule::EitherNotZero, {150, -150, 3000, 1500}}),
    quiz::testing::numberedBy([](const SlotCase& c) { return (c.rule == SlotPositionRule::SumNotZero ? "sum_" : "either_") + quiz::testing::numbersOf(c.slot.top, c.slot.left, c.slot.width, c.slot.height); }));

// The start geometry kept on the free area of the screen. The scale-2 case: a 1280 x 1024 screen
// is 640 x 512 device-independent pixels (9600 x 7680 twips); the 900 x 650 main window centred
// there used to start at (-130, -69) pixels, larger than the screen.
TEST(KeptWithin, NeverLargerThanTheAreaNorOutsideIt) {
  const TwipRect scale2{0, 0, 9600, 7680};
  EXPECT_EQ(keptWithin(centredOnScreen({0, 0, 13500, 9750}, {9600, 7680}), scale2), (TwipRect{0, 0, 9600, 7680}));
  // A window that fits stays where it was put.
  EXPECT_EQ(keptWithin({150, 300, 6000, 4500}, scale2), (TwipRect{150, 300, 6000, 4500}));
  // Past an edge: moved back the least distance, keeping its size.
  EXPECT_EQ(keptWithin({-300, 7000, 6000, 4500}, scale2), (TwipRect{0, 3180, 6000, 4500}));
  EXPECT_EQ(keptWithin({5000, -15, 6000, 4500}, scale2), (TwipRect{3600, 0, 6000, 4500}));
  // An area that does not start at the corner (a panel above it).
  EXPECT_EQ(keptWithin({0, 0, 3000, 2000}, {0, 450, 9600, 7230}), (TwipRect{0, 450, 3000, 2000}));
  EXPECT_EQ(keptWithin({0, 0, 3000, 9000}, {0, 450, 9600, 7230}), (TwipRect{0, 450, 3000, 7230}));
  // No screen known: unchanged.
  EXPECT_EQ(keptWithin({-300, -300, 20000, 20000}, {}), (TwipRect{-300, -300, 20000, 20000}));
}

TEST(QuestionCount, ChoicesMessageAndResult) {
  EXPECT_EQ(questionCountChoices(3), (std::vector<std::string>{"All", " 1", " 2", " 3"}));
  EXPECT_EQ(questionCountChoices(0), (std::vector<std::string>{"All"}));
  EXPECT_EQ(questionCountMessage(20),
            "This test has a total of 20 questions available. Please select from the selector box how many of "
            "these questions you would like to take during this session.");
  EXPECT_EQ(flashcardCountMessage(7),
            "There are a total of 7 flashcards available. Please select from the box below how many of these "
            "flashcards you would like to view during this session.");
  EXPECT_EQ(questionCountResult("All", 20), "20");
  EXPECT_EQ(questionCountResult(" all ", 20), "20");
  EXPECT_EQ(questionCountResult(" 5", 20), " 5");
}

TEST(SoundCues, PlaysOnlyFilesThatExistFoundInAnyCase) {
  TempFolder folder;
  std::ofstream(folder.file("MSG.WAV")) << "RIFF";
  FakePlatform platform;
  playSoundCue(platform, folder.str(), SoundCue::Message);
  playSoundCue(platform, folder.str(), SoundCue::Start);
  playSoundCue(platform, "", SoundCue::Message);
  ASSERT_EQ(platform.sounds.size(), 1u);
  EXPECT_EQ(platform.sounds[0], folder.file("MSG.WAV"));
  EXPECT_STREQ(soundCueFile(SoundCue::Incorrect), "wro.wav");
}

TEST(BackdropKeys, ScannedFromEveryLine) {
  EXPECT_EQ(scanBackdropKeys({}), BackdropKeys{});
  const BackdropKeys keys = scanBackdropKeys({"  Test.Background OFF ", "x", "test.bordercolor 010,200,030"});
  EXPECT_TRUE(keys.backgroundOff);
  EXPECT_FALSE(keys.interface3d);
  ASSERT_TRUE(keys.border);
  EXPECT_EQ(keys.border->rgb, (Rgb{10, 200, 30}));
  // Numbers away from their places give a wrong colour, not a failure; the last line wins.
  const BackdropKeys shifted = scanBackdropKeys({"app.interface 3d", "test.bordercolor 10,200,30"});
  EXPECT_TRUE(shifted.interface3d);
  EXPECT_EQ(shifted.border->rgb, (Rgb{10, 0, 0}));
  EXPECT_FALSE(shifted.border->buttonFace);
  EXPECT_TRUE(scanBackdropKeys({"test.bordercolor 1,2,3", "TEST.INTERFACE 3D"}).border->buttonFace);
  EXPECT_EQ(scanBackdropKeys({"test.bordercolor 999,000,000"}).border->rgb, (Rgb{255, 0, 0}));
  EXPECT_FALSE(scanBackdropKeys({"test.background offline"}).backgroundOff);
}

struct PanelCase {
  std::optional<TwipSize> splash;
  bool background;
  TwipSize window;
  PanelLayout expected;
};
class SplashPanel : public ::testing::TestWithParam<PanelCase> {};
TEST_P(SplashPanel, Layout) {
  const PanelCase& c = GetParam();
  EXPECT_EQ(layoutSplashPanel(c.splash, c.background, c.window), c.expected);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, SplashPanel,
    ::testing::Values(
        // No splash: the panel is the message box, centred in the window.
        PanelCase{std::nullopt, true, {15360, 11520}, {{6307, 5400, 2745, 720}, {0, 0}, {0, 0}, std::nullopt}},
        // No splash and no backdrop: the window is the message box; the panel a little larger.
        PanelCase{std::nullopt, false, {0, 0}, {{-45, -45, 2835, 810}, {15, 15}, {0, 0}, TwipSize{2745, 720}}},
        // A splash picture: the box in its bottom-right corner, 165 twips in.
        PanelCase{TwipSize{6000, 4500}, true, {15360, 11520}, {{4680, 3510, 6000, 4500}, {3090, 3615}, {0, 0}, std::nullopt}},
        // A splash smaller than the box in one direction.
        PanelCase{TwipSize{1500, 3000}, true, {15360, 11520}, {{6307, 4260, 2745, 3000}, {-165, 2115}, {0, 0}, std::nullopt}}),
    quiz::testing::numberedBy([](const PanelCase& c) { return (c.splash ? "splash_" + quiz::testing::numbersOf(c.splash->width, c.splash->height) : std::string("no_splash")) + (c.background ? "_backdrop" : ""); }));

TEST(Backdrop, PicturesByExtensionUnlessNone) {
  TestHeader h;
  h.appearance.background = {1, 2, 3};
  h.appearance.tilePicture = "NON";
  h.appearance.logoPicture = "png";
  h.appearance.logoLeft = "300";
  h.appearance.logoTop = "150";
  const Backdrop b = backdropFor(h, "/t/");
  EXPECT_EQ(b.colour, (Rgb{1, 2, 3}));
  EXPECT_EQ(b.tilePicture, "");
  EXPECT_EQ(b.logoPicture, "/t/logo.png");
  EXPECT_EQ(b.logoPosition, (TwipPoint{300, 150}));
}

}  // namespace
}  // namespace quiz
