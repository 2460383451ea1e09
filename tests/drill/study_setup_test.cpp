// Load, activation, speed grade and leaving of the study window.
#include "tests/drill/study_window_fixture.h"

#include "core/numbers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <string>

namespace {

using namespace study_testing;
namespace keys = settings::keys;

using StudySetup = StudyWindowTest;

// With 15,000 words the large plan's window is one twentieth, 750 words. Level 2.5 starts it at
// 2.5 × 1,500 = 3,750 and ends it one step later at 4,500. It lights the cells 0 and 1, one per
// whole level.
TEST_F(StudySetup, AutolargeAtStoredLevelTwoAndAHalf) {
    fake.folders.writeNumberedWords(15000);
    learn("autolarge");
    store().write(keys::autoIautoflag, QStringLiteral("2.5"));
    Form3& w = open();
    expectNoFailure();
    // Opening stores the number of words in play as the word number.
    EXPECT_EQ(store().read(keys::checkWordNumber), QStringLiteral("15000"));
    EXPECT_EQ(w.mWordCount, 15000);
    EXPECT_EQ(w.mWindowStep, 750);
    EXPECT_EQ(w.mAutoLevel, 2.5);
    EXPECT_EQ(litCells(), (std::vector<int>{0, 1}));
    EXPECT_EQ(w.mRangeFirst, 3750);
    EXPECT_EQ(w.mRangeLast, 4500);
    // The word of the first question lies inside the window.
    EXPECT_GE(w.mWordPos, 3750);
    EXPECT_LE(w.mWordPos, 4500);
}

// The window starts at level × (words / 10) and is one step long: autolarge at 5 gives 500 to 550,
// and automiddle at 5 gives 500 to 520. Level 0 starts at word 1, not 0. Stored levels above 10
// become 10, and negative ones become 0. At 10, autolarge would run from 1,000 to 1,050, so it
// becomes 950 to 1,000.
TEST_F(StudySetup, StoredLevelIsClampedAtActivation) {
    // 1,000 words in play: windows of 50, 20 and 5 words. At the top levels the window keeps
    // its length and ends at the last word.
    fake.folders.writeNumberedWords(1000);
    // Each case holds the plan, the stored level text, the level expected after activation, the
    // window bounds and the number of lit cells.
    const struct {
        const char* plan;
        const char* stored;
        double level;
        double first, last;
        int cells;
    } cases[] = {
        {"autolarge", "12", 10, 950, 1000, 10},  {"autolarge", "10", 10, 950, 1000, 10},
        {"autolarge", "5", 5, 500, 550, 5},      {"autolarge", "0", 0, 1, 50, 0},
        {"autolarge", "-1", 0, 1, 50, 0},        {"automiddle", "12", 10, 980, 1000, 10},
        {"automiddle", "10", 10, 980, 1000, 10}, {"automiddle", "5", 5, 500, 520, 5},
        {"automiddle", "0", 0, 1, 20, 0},        {"autosmall", "12", 10, 995, 1000, 10},
        {"autosmall", "10", 10, 995, 1000, 10},  {"autosmall", "5", 5, 500, 505, 5},
        {"autosmall", "0", 0, 1, 5, 0},
    };
    // Each round writes its plan and stored level before opening, so each case is read from its
    // own values.
    for (const auto& c : cases) {
        learn(c.plan);
        store().write(keys::autoIautoflag, QString::fromUtf8(c.stored));
        Form3& w = open();
        expectNoFailure();
        const std::string name = std::string(c.plan) + " at " + c.stored;
        EXPECT_EQ(w.mAutoLevel, c.level) << name;
        EXPECT_EQ(w.mRangeFirst, c.first) << name;
        EXPECT_EQ(w.mRangeLast, c.last) << name;
        EXPECT_EQ(static_cast<int>(litCells().size()), c.cells) << name;
        EXPECT_GE(w.mWordPos, c.first) << name;  // the first question comes from the window
        EXPECT_LE(w.mWordPos, c.last) << name;
    }
}

// With no stored level, the level is 0 and the window is the first 8 words (400 / 50). The speed
// list shows "10", which gives a pace limit of 9. The list holds twelve items, "1 " to "12 ", each
// ending in a blank.
TEST_F(StudySetup, FreshMachineAutomaticPlanPlaysTheFirstWindow) {
    fake.folders.writeNumberedWords(400);
    learn("automiddle");
    Form3& w = open();
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("10"));
    EXPECT_EQ(w.mPaceLimit, 9);
    EXPECT_EQ(w.mAutoLevel, 0);
    EXPECT_EQ(w.mWindowStep, 8);
    EXPECT_EQ(w.mRangeFirst, 1);
    EXPECT_EQ(w.mRangeLast, 8);
    EXPECT_TRUE(litCells().empty());
    // Opening on a fresh store leaves the practice count reading "0".
    EXPECT_EQ(store().read(keys::checkLearnedtime), QStringLiteral("0"));
    EXPECT_EQ(w.Combo1->count(), 12);
    EXPECT_EQ(w.Combo1->itemText(0), QStringLiteral("1 "));
    EXPECT_EQ(w.Combo1->itemText(11), QStringLiteral("12 "));
}

// The pace limit is 39 − 3 × grade: "12 " gives 3 and "7" gives 18. Text that is no number counts
// as 0, so "abc" gives 39 and "15" gives −6. An empty store shows "10". The opened list stands on
// the item matching a grade from 1 to 12, and on "10 " for anything else.
TEST_F(StudySetup, SpeedGradeSetsThePaceLimitAndTheListOpensOnIt) {
    fake.folders.writeNumberedWords(20);
    learn("600");
    const struct {
        const char* stored;
        const char* shown;
        double limit;
        const char* listItem;  // the item the opened list stands on
    } cases[] = {{"12 ", "12 ", 3, "12 "}, {"1 ", "1 ", 36, "1 "},    {"", "10", 9, "10 "},
                 {"7", "7", 18, "7 "},     {"abc", "abc", 39, "10 "}, {"15", "15", -6, "10 "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const QString stored = QString::fromUtf8(c.stored);
        store().write(keys::checkCombo, stored);
        // Loading alone shows the stored text exactly as written, blank or not.
        Form3& w = load();
        EXPECT_EQ(w.Combo1->currentText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(w.mPaceLimit, c.limit);
        EXPECT_EQ(store().read(keys::checkCombo), stored);  // the load stores nothing

        // The learner opens the list and takes the item it stands on with Enter.
        w.show();
        // F4 opens the combo box's list, and Return takes the item the list stands on, which
        // stores that item's text with its blank.
        QTest::keyClick(w.Combo1, Qt::Key_F4);
        ASSERT_TRUE(w.Combo1->view()->isVisible());
        QTest::keyClick(w.Combo1->view(), Qt::Key_Return);
        EXPECT_EQ(store().read(keys::checkCombo), QString::fromUtf8(c.listItem));
        // The list is closed before the next case loads a fresh window.
        w.Combo1->hidePopup();
    }
    // Picking "7 " stores it with its blank.
    Form3& w = load();
    // Index 6 is the seventh item, "7 ". Calling the click handler stores it and sets the limit to
    // 39 − 21 = 18.
    w.Combo1->setCurrentIndex(6);
    w.Combo1_Click();
    EXPECT_EQ(store().read(keys::checkCombo), QStringLiteral("7 "));
    EXPECT_EQ(w.mPaceLimit, 18);
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("7 "));
}

// The test kinds "high" and "normal" ask 200 and 100 questions a round. Every other kind and plan
// listed here asks 50. Each round starts at question 1.
TEST_F(StudySetup, SeriesSizes) {
    fake.folders.writeNumberedWords(20);
    const struct {
        bool isTest;
        const char* name;
        int size;
    } cases[] = {{true, "high", 200},     {true, "normal", 100},   {true, "all", 50},
                 {true, "cet4", 50},      {false, "600", 50},      {false, "delete", 50},
                 {false, "fallible", 50}, {false, "autosmall", 50}};
    for (const auto& c : cases) {
        c.isTest ? test(c.name) : learn(c.name);
        Form3& w = load();
        expectNoFailure();
        EXPECT_EQ(w.mRoundSize, c.size) << c.name;
        EXPECT_EQ(w.mQuestionNo, 1) << c.name;
    }
}

// Without the maintainer file, a word is in play when its count is 30 or more. With the file, a
// count of 3 or more is enough, so only 2 drops out. The in-play count is stored as the word
// number, and the use box Text2 shows only with the file.
TEST_F(StudySetup, MaintainerFileCountsLowUseWordsAndKeepsTheUseBox) {
    words({entry("a", "n.一", 40), entry("b", "n.二", 30), entry("c", "n.三", 29),
           entry("d", "n.四", 3), entry("e", "n.五", 2), entry("f", "n.六", 50)});
    learn("3000");
    Form3& plain = load();
    EXPECT_EQ(plain.mInPlayCount, 3);  // 50, 40 and 30
    EXPECT_EQ(store().read(keys::checkWordNumber), QStringLiteral("3"));
    EXPECT_TRUE(plain.Text2->isHidden());

    // A folder of the file's name is no file.
    std::filesystem::create_directories(fake.folders.paths.maintainerFile);
    EXPECT_EQ(load().mInPlayCount, 3);
    EXPECT_TRUE(window->Text2->isHidden());
    std::filesystem::remove(fake.folders.paths.maintainerFile);

    fake.folders.createMaintainerFile();
    Form3& maintainer = load();
    EXPECT_EQ(maintainer.mInPlayCount, 5);  // 29 and 3 as well; the count stops at 2
    EXPECT_EQ(store().read(keys::checkWordNumber), QStringLiteral("5"));
    EXPECT_EQ(maintainer.mWordCount, 5);
    EXPECT_FALSE(maintainer.Text2->isHidden());
}

// Loading without activation keeps the stored level 12 unclamped and the practice count untouched.
// The tries, pace count, last right slot and all six choice slots start at 1, and nothing is in
// play. Rows 5 and 7 are hidden; the other six rows show and are empty.
TEST_F(StudySetup, LoadSetsTheStartValues) {
    fake.folders.writeNumberedWords(30);
    test("all");
    store().write(keys::checkLearnedtime, QStringLiteral("12"));
    store().write(keys::autoIautoflag, QStringLiteral("12"));
    Form3& w = load();
    expectNoFailure();
    // The test "all" takes all 30 words as the word number.
    EXPECT_EQ(store().read(keys::checkWordNumber), QStringLiteral("30"));
    EXPECT_EQ(store().read(keys::checkLearnedtime), QStringLiteral("12"));
    EXPECT_EQ(w.mAutoLevel, 12);  // not clamped at load
    EXPECT_EQ(w.mTries, 1);
    EXPECT_EQ(w.mPaceCount, 1);
    EXPECT_EQ(w.mLastRightSlot, 1);
    EXPECT_EQ(w.mInPlayCount, 0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(w.mChoiceSlot[static_cast<size_t>(i)], 1);
    }
    EXPECT_TRUE(litCells().empty());
    EXPECT_FALSE(rowShown(5));
    EXPECT_FALSE(rowShown(7));
    for (int i : {0, 1, 2, 3, 4, 6}) {
        EXPECT_TRUE(rowShown(i)) << i;
        EXPECT_TRUE(row(i).isEmpty()) << i;
    }
}

// With the new-word list deleted, loading recreates the file and resets both new-word counters to
// "0", whatever they held before.
TEST_F(StudySetup, MissingNewWordListIsRestoredFromItsTemplate) {
    fake.folders.writeNumberedWords(30);
    std::filesystem::remove(fake.folders.paths.file(words::kNewWordFile));
    store().write(keys::checkFallible, QStringLiteral("7"));
    store().write(keys::autoFallible, QStringLiteral("7"));
    learn("600");
    load();
    expectNoFailure();
    EXPECT_TRUE(std::filesystem::exists(fake.folders.paths.file(words::kNewWordFile)));
    EXPECT_EQ(store().read(keys::checkFallible), QStringLiteral("0"));
    EXPECT_EQ(store().read(keys::autoFallible), QStringLiteral("0"));
}

// The weeding plan makes the weeding copy and marks the delete mode. It stores the word count, 40,
// as the weeding end and plays words 1 to 40.
TEST_F(StudySetup, WeedingPlanPlaysTheWholeCopyFirst) {
    fake.folders.writeNumberedWords(40);
    learn("delete");
    Form3& w = open();
    expectNoFailure();
    EXPECT_TRUE(std::filesystem::exists(fake.folders.paths.file(words::kWeedingFile)));
    EXPECT_EQ(store().read(keys::modeDelete), QStringLiteral("delete"));
    EXPECT_EQ(store().read(keys::checkWordNumber), QStringLiteral("40"));
    EXPECT_EQ(store().read(keys::autoDelete), QStringLiteral("40"));
    EXPECT_EQ(w.mRangeFirst, 1);
    EXPECT_EQ(w.mRangeLast, 40);

    // The next opening takes the range end from the stored value, here 25, not from the word
    // count.
    store().write(keys::autoDelete, QStringLiteral("25"));
    Form3& again = open();
    EXPECT_EQ(again.mRangeLast, 25);
}

// Of 30 new-word rows, the first 5 carry 3 as their fourth value and the other 25 carry 12. The
// plan counts all 30 and stores 25 as pending. It bases the list bar at 5 and plays rows 1 to 25
// from the new-word list. The main word file stays closed, so the first question is an "x" word.
TEST_F(StudySetup, NewWordPlanPlaysThePendingRows) {
    fake.folders.writeNumberedWords(40);
    std::vector<words::WordEntry> list;
    for (int i = 0; i < 30; ++i) {
        list.push_back(entry(QStringLiteral("x%1").arg(i), QStringLiteral("n.字%1").arg(i), 40,
                             i < 5 ? 3 : 12));
    }
    fake.folders.writeWordFile(words::kNewWordFile, list, words::kNewWordTable);
    store().write(keys::checkWordNumber, QStringLiteral("40"));
    learn("fallible");
    Form3& w = open();
    expectNoFailure();
    EXPECT_EQ(store().read(keys::checkFallible), QStringLiteral("30"));
    EXPECT_EQ(store().read(keys::autoFallible), QStringLiteral("25"));
    EXPECT_EQ(store().read(keys::checkWordNumber), QStringLiteral("40"));  // not written
    EXPECT_EQ(w.mFallibleCount, 30);
    EXPECT_EQ(w.mListBarBase, 5);
    EXPECT_EQ(w.mRangeFirst, 1);
    EXPECT_EQ(w.mRangeLast, 25);
    EXPECT_FALSE(w.mMain.isOpen());
    EXPECT_TRUE(w.Text1->text().startsWith(QLatin1Char('x')));
}

// In a test, the welcome is spoken first, then the question's word as Text1 shows it.
TEST_F(StudySetup, TestWelcomeIsFollowedByTheFirstQuestion) {
    fake.folders.writeNumberedWords(30);
    speechOn();
    test("cet4");
    Form3& w = open();
    expectNoFailure();
    // The word table has 30 rows: the cet4 range lies past them, so nothing is asked.
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("welcome to test your vocabulary")});
    EXPECT_TRUE(w.Text1->text().isEmpty());

    // "all" covers the 30 rows, so the welcome is followed by exactly one more utterance, the
    // question.
    test("all");
    // The spoken log is cleared so that only this opening's speech is counted.
    fake.speech.spoken.clear();
    Form3& all = open();
    ASSERT_EQ(spoken().size(), 2);
    EXPECT_EQ(spoken().at(0), QStringLiteral("welcome to test your vocabulary"));
    EXPECT_EQ(spoken().at(1), all.Text1->text());
    EXPECT_FALSE(all.Text1->text().isEmpty());
    EXPECT_EQ(all.mRangeLast, 30);
}

// Leaving by Image4 rounds the level to three decimals, so 2.34567 becomes "2.346", and caps it at
// 10, so 11.2 becomes "10". It then shows the start window and closes both word files. In a test
// the stored level stays as it was: "7.5" survives a level of 3.
TEST_F(StudySetup, LeavingStoresTheRoundedLevelOnlyInLearning) {
    fake.folders.writeNumberedWords(100);
    learn("autolarge");
    Form3& w = open();
    w.mAutoLevel = 2.34567;
    w.Image4_Click();
    expectNoFailure();
    EXPECT_EQ(store().read(keys::autoIautoflag), QStringLiteral("2.346"));
    ASSERT_EQ(fake.navigator.shown.size(), 1u);
    EXPECT_EQ(fake.navigator.shown[0], core::WindowKind::Start);
    EXPECT_FALSE(w.mMain.isOpen());
    EXPECT_FALSE(w.mNew.isOpen());

    learn("600");
    Form3& high = open();
    high.mAutoLevel = 11.2;
    high.Image4_Click();
    EXPECT_EQ(store().read(keys::autoIautoflag), QStringLiteral("10"));

    test("all");
    store().write(keys::autoIautoflag, QStringLiteral("7.5"));
    Form3& t = open();
    t.mAutoLevel = 3;
    t.Image4_Click();
    EXPECT_EQ(store().read(keys::autoIautoflag), QStringLiteral("7.5"));
    // Each of the three leavings shows the start window once.
    EXPECT_EQ(fake.navigator.shown.size(), 3u);
}

// Showing a new window both loads and activates it: the 600 plan's range ends at 600, and one
// question is spoken, with no welcome in learning.
TEST_F(StudySetup, ShowingTheWindowLoadsAndActivatesItOnce) {
    fake.folders.writeNumberedWords(50);
    speechOn();
    learn("600");
    window = std::make_unique<Form3>(fake.services());
    window->show();
    // Pending events are processed so that anything the showing queued has run before the checks.
    QCoreApplication::processEvents();
    expectNoFailure();
    EXPECT_EQ(window->mRangeLast, 600);
    EXPECT_FALSE(window->Text1->text().isEmpty());
    EXPECT_EQ(spoken().size(), 1);
    window->hide();
    // The window is shown again after hiding to check that activation is tied to the first showing
    // only.
    window->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(spoken().size(), 1);  // a second showing does not activate again
}

}  // namespace
