#pragma once
// Byte layouts of the test folder's records: the test header (Test.dat) and the question record
// (qzqd.dat, OrigQ.dat, ToUse.dat). Offsets and widths are bytes on disk.
#include "common/record_file.h"

namespace quiz::layout {

namespace question {
inline constexpr size_t kLength = 9188;
// Question counts are 16-bit numbers: a bank or a sitting holds at most this many.
inline constexpr size_t kMaxCount = 32767;
inline constexpr Field kReserved1{0, 10};
inline constexpr Field kReserved2{10, 20};
inline constexpr Field kId{30, 50};
inline constexpr Field kReserved4{80, 45};
inline constexpr Field kKind{125, 4};
inline constexpr Field kCorrect{129, 4};     // 8 elements, A..H
inline constexpr Field kReserved7{161, 4};   // 8 elements
inline constexpr Field kReserved8{193, 5};
inline constexpr Field kShuffle{198, 5};
inline constexpr Field kWeight{203, 5};
inline constexpr Field kExhibit{208, 50};
inline constexpr Field kLastCorrect{258, 5};
inline constexpr Field kCategory{263, 65};
inline constexpr Field kPartialCredit{328, 5};
inline constexpr Field kOption{333, 405};    // 8 elements, A..H
inline constexpr Field kText{3573, 2505};
inline constexpr Field kExplanation{6078, 1005};
inline constexpr Field kScript{7083, 2005};
inline constexpr Field kReserved19{9088, 100};
}  // namespace question

namespace header {
inline constexpr size_t kLength = 15925;
inline constexpr Field kCreatedTime{0, 20};
inline constexpr Field kDescription{20, 2000};
inline constexpr Field kReserved3{2020, 40};
inline constexpr Field kReserved4{2060, 60};
inline constexpr Field kReserved5{2120, 40};
inline constexpr Field kReserved6{2160, 10};
inline constexpr Field kReserved7{2170, 40};
inline constexpr Field kReserved8{2210, 10};
inline constexpr Field kDeliveryMode{2220, 20};
inline constexpr Field kTotalPoints{2240, 10};
inline constexpr Field kCreatedDate{2250, 15};
inline constexpr Field kModifiedDate{2265, 15};
inline constexpr Field kReserved13{2280, 40};
inline constexpr Field kApplicationTitle{2320, 40};
inline constexpr Field kReserved15{2360, 10};
inline constexpr Field kReserved16{2370, 10};
inline constexpr Field kPassingScore{2380, 10};
inline constexpr Field kHelpText{2390, 7905};
inline constexpr Field kReserved19{10295, 100};
inline constexpr Field kRulesScript{10395, 4005};
inline constexpr Field kReserved21{14400, 1000};
inline constexpr Field kRulesMode{15400, 10};
inline constexpr Field kPresetRule{15410, 85};
inline constexpr Field kTimeLimit{15495, 10};
inline constexpr Field kReserved25{15505, 5};
inline constexpr Field kShowScoreReport{15510, 5};
inline constexpr Field kAllowBack{15515, 5};
inline constexpr Field kAllowMarking{15520, 5};
inline constexpr Field kPrintAllowed{15525, 5};
inline constexpr Field kAskCount{15530, 5};
inline constexpr Field kAllowEnd{15535, 5};
inline constexpr Field kShowScore{15540, 5};
inline constexpr Field kShowAnswers{15545, 5};
inline constexpr Field kBestNPrompt{15550, 5};
inline constexpr Field kCorrectMessage{15555, 5};
inline constexpr Field kCorrectFeedbackOption{15560, 5};
inline constexpr Field kCorrectSound{15565, 5};
inline constexpr Field kIncorrectMessage{15570, 5};
inline constexpr Field kIncorrectFeedbackOption{15575, 5};
inline constexpr Field kIncorrectSound{15580, 5};
inline constexpr Field kShuffleQuestions{15585, 10};
inline constexpr Field kQuestionCount{15595, 10};
inline constexpr Field kReserved43{15605, 10};
inline constexpr size_t kAppearance = 15615;  // 310 bytes

// Appearance block members, offsets from kAppearance.
namespace appearance {
inline constexpr size_t kLength = 310;
inline constexpr Field kTitle{0, 50};
inline constexpr size_t kBackgroundColour = 50;      // 3 x int16
inline constexpr Field kTilePicture{56, 10};
inline constexpr Field kLogoPicture{66, 10};
inline constexpr Field kLogoTop{76, 20};
inline constexpr Field kLogoLeft{96, 20};
inline constexpr Field kReserved1{116, 5};
inline constexpr Field kReserved2{121, 10};
inline constexpr size_t kMainBackgroundColour = 131;  // 3 x int16
inline constexpr size_t kQuestionTextColour = 137;    // 3 x int16
inline constexpr Field kQuestionFont{143, 50};
inline constexpr Field kQuestionFontFlag{193, 5};
inline constexpr size_t kTitleBarColour = 198;        // 3 x int16
inline constexpr size_t kTitleTextColour = 204;       // 3 x int16
inline constexpr Field kReserved3{210, 100};
}  // namespace appearance

// A field of the appearance block as a field of the header record.
constexpr Field inHeader(Field f) { return {kAppearance + f.offset, f.width}; }
}  // namespace header

// The remembered-test file of the engine's start folder: one 300-byte record.
namespace remembered {
inline constexpr size_t kLength = 300;
inline constexpr Field kPath{0, 300};
}  // namespace remembered

}  // namespace quiz::layout

// The administered delivery's student file (student.dat): one 222-byte record per student entry.
namespace quiz::layout::student {
inline constexpr size_t kLength = 222;
inline constexpr Field kName{0, 50};
inline constexpr Field kPassword{50, 50};
inline constexpr Field kProgress{100, 10};
inline constexpr size_t kReserved1 = 110;  // int16, not used
inline constexpr Field kState{112, 10};
inline constexpr Field kReserved2{122, 100};
}  // namespace quiz::layout::student

// The launcher's files in its own folder: the test list (xlptest.dat, one 650-byte record per
// installed test, record k for folder k) and the window texts (lpcfg.dat, one 230-byte record).
// Plain blank-padded texts, not enciphered.
namespace quiz::layout::test_list {
inline constexpr size_t kLength = 650;
inline constexpr Field kReserved1{0, 100};
inline constexpr Field kName{100, 50};
inline constexpr Field kReserved2{150, 500};
}  // namespace quiz::layout::test_list

namespace quiz::layout::window_texts {
inline constexpr size_t kLength = 230;
inline constexpr Field kNotice{0, 100};
inline constexpr Field kReserved1{100, 20};
inline constexpr Field kReserved2{120, 20};
inline constexpr Field kTitle{140, 50};
inline constexpr Field kReserved3{190, 20};
inline constexpr Field kReserved4{210, 20};
}  // namespace quiz::layout::window_texts
