#include "app/navigator.h"
#include "app/start_window.h"
#include "drill/study_window.h"
#include "lookup/dictionary_window.h"
#include "settings/settings_window.h"

#include "drill/answer_row.h"
#include "settings/keys.h"
#include "tests/app/start_fakes.h"
#include "tests/drill/failing_store.h"
#include "tests/support/case_names.h"
#include "tests/support/fakes.h"
#include "ui/picture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using core::WindowKind;
namespace keys = settings::keys;

void deleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// A window that closes itself while it is being shown, as a start window does whose load
/// finds a newer version.
class SelfClosingWindow final : public QWidget {
  public:
    void setVisible(bool visible) override {
        if (visible) {
            close();
            return;
        }
        QWidget::setVisible(visible);
    }
};

struct PlainWindows {
    std::vector<WindowKind> made;
    bool selfClosing = false;
    std::function<void()> beforeMaking;
    std::unique_ptr<QWidget> operator()(WindowKind kind) {
        if (beforeMaking) {
            beforeMaking();
        }
        made.push_back(kind);
        if (selfClosing) {
            return std::make_unique<SelfClosingWindow>();
        }
        return std::make_unique<QWidget>();
    }
};

class NavigatorTest : public ::testing::Test {
  protected:
    ~NavigatorTest() override {
        if (navigator.current()) {
            delete navigator.current();
        }
    }
    PlainWindows windows;
    int ends = 0;
    app::WindowNavigator navigator{[this](WindowKind kind) { return windows(kind); },
                                   [this] { ++ends; }};
};

TEST_F(NavigatorTest, ShowsANewWindowThatDeletesItselfWhenClosed) {
    navigator.show(WindowKind::Settings);
    QPointer<QWidget> window = navigator.current();
    ASSERT_TRUE(window);
    EXPECT_EQ(windows.made, std::vector<WindowKind>{WindowKind::Settings});
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
    window->close();
    deleteClosedWindows();
    EXPECT_FALSE(window);
    EXPECT_EQ(navigator.openWindows(), 0);
}

TEST_F(NavigatorTest, TheProgramGoesOnWhileTheNextWindowIsOpen) {
    navigator.show(WindowKind::Start);
    QPointer<QWidget> start = navigator.current();
    // The start button: the next window first, then the start window unloads.
    navigator.show(WindowKind::Settings);
    start->close();
    deleteClosedWindows();
    EXPECT_FALSE(start);
    EXPECT_EQ(navigator.openWindows(), 1);
    EXPECT_EQ(ends, 0);
    navigator.current()->close();
    deleteClosedWindows();
    EXPECT_EQ(ends, 1);
}

TEST_F(NavigatorTest, ALeftWindowIsHiddenBeforeTheNextIsMadeAndTheProgramGoesOn) {
    navigator.show(WindowKind::Dictionary);
    QPointer<QWidget> left = navigator.current();
    bool leftShownWhileMaking = true;
    windows.beforeMaking = [&] {
        leftShownWhileMaking = left && left->isVisible();
        // Closed windows may be deleted before the next one is made.
        deleteClosedWindows();
    };
    navigator.unloadAndShow(*left, WindowKind::Start);
    EXPECT_FALSE(leftShownWhileMaking);
    EXPECT_EQ(ends, 0);
    deleteClosedWindows();
    EXPECT_FALSE(left);
    EXPECT_EQ(navigator.openWindows(), 1);
    EXPECT_TRUE(navigator.current()->isVisible());
    EXPECT_EQ(ends, 0);
}

TEST_F(NavigatorTest, AWindowThatUnloadsWhileItIsShownEndsTheProgram) {
    windows.selfClosing = true;
    navigator.show(WindowKind::Start);
    deleteClosedWindows();
    EXPECT_EQ(navigator.openWindows(), 0);
    EXPECT_EQ(ends, 1);
}

TEST_F(NavigatorTest, QuitEndsTheProgramOnce) {
    navigator.show(WindowKind::Start);
    navigator.current()->close();
    navigator.quit();
    deleteClosedWindows();
    EXPECT_EQ(ends, 1);
}

// ---- With real start windows --------------------------------------------------------------------

class StartWindowReturnTest : public ::testing::Test {
  protected:
    StartWindowReturnTest() {
        ui::installFontSubstitutions();
        QFile batch(core::pathText(fake.folders.paths.file("error.bat")));
        batch.open(QIODevice::WriteOnly);
        fake.speech.voices << QStringLiteral("VW Kate");
    }
    ~StartWindowReturnTest() override {
        delete navigator.current();
        deleteClosedWindows();
    }
    /// The window services with this navigator in place of the recording one.
    /// `store`, when given, stands in for the settings store.
    void makeBundle(settings::Store* store = nullptr) {
        core::WindowServices s =
            testing_support::replaced(fake.services(), {.store = store, .navigator = &navigator});
        s.echo = &echo;
        s.http = &http;
        bundle = std::make_unique<core::WindowServices>(s);
    }

    testing_support::FakeServices fake;
    testing_support::ScriptedEcho echo;
    testing_support::ScriptedFetch http;
    int ends = 0;
    std::unique_ptr<core::WindowServices> bundle;
    app::WindowNavigator navigator{[this](WindowKind kind) { return make(kind); },
                                   [this] { ++ends; }};

  private:
    std::unique_ptr<QWidget> make(WindowKind kind) {
        switch (kind) {
            case WindowKind::Study:
                return std::make_unique<Form3>(*bundle);
            case WindowKind::Dictionary:
                return std::make_unique<Form4>(*bundle);
            case WindowKind::Settings:
                return std::make_unique<Form2>(*bundle);
            default:
                return std::make_unique<Form1>(*bundle);
        }
    }
};

TEST_F(StartWindowReturnTest, EveryNewStartWindowRunsItsLoadAndVoiceCheckAgain) {
    makeBundle();

    navigator.show(WindowKind::Start);
    auto* first = qobject_cast<Form1*>(navigator.current());
    ASSERT_TRUE(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->Label3->isVisible(); }));
    EXPECT_EQ(fake.folders.store().read(settings::keys::checkQuillmoor), QStringLiteral("2"));

    // A window that leaves shows a new start window, then unloads itself.
    navigator.show(WindowKind::Start);
    first->close();
    deleteClosedWindows();
    auto* second = qobject_cast<Form1*>(navigator.current());
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->Label3->isVisible(); }));
    EXPECT_EQ(fake.folders.store().read(settings::keys::checkQuillmoor), QStringLiteral("3"));
    EXPECT_EQ(fake.speech.created, 2);
    EXPECT_EQ(navigator.openWindows(), 1);
    EXPECT_EQ(ends, 0);

    // The exit button ends the program.
    second->Image4_Click();
    deleteClosedWindows();
    EXPECT_EQ(ends, 1);
}

TEST_F(StartWindowReturnTest, AStartWindowUnloadedByTheUpdateNoticeEndsTheProgram) {
    http.document = QByteArray("9.0");
    makeBundle();
    navigator.show(WindowKind::Start);
    deleteClosedWindows();
    EXPECT_EQ(navigator.openWindows(), 0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(fake.messages.shown.size(), 1);
}

// ---- Leaving the study and dictionary windows ------------------------------------------------

struct Leaving {
    WindowKind left;
    const char* published;  // the update document
    bool programGoesOn;     // false: the new start window's load unloads it again
    // The study window's plan: with "fallible" the new-word list holds no pending word, and
    // the window leaves at its activation instead of by its exit picture.
    const char* plan = "600";
};

void PrintTo(const Leaving& c, std::ostream* os) {
    *os << app::roleOf(c.left) << " window, plan " << c.plan << ", published \"" << c.published
        << '"';
}

class LeavingTest : public StartWindowReturnTest, public ::testing::WithParamInterface<Leaving> {
  protected:
    LeavingTest() {
        fake.folders.writeNumberedWords(50);
        fake.folders.writeEmptyLists();
        fake.folders.store().write(settings::keys::modeWhichone, QStringLiteral("learn"));
        fake.folders.store().write(settings::keys::modeLearn, QString::fromLatin1(GetParam().plan));
        // The counters say 25 words are pending; the empty list holds none.
        fake.folders.store().write(settings::keys::checkFallible, QStringLiteral("25"));
        fake.folders.store().write(settings::keys::autoFallible, QStringLiteral("25"));
        http.document = QByteArray(GetParam().published);
        makeBundle();
    }
    /// Clicks the exit picture of the study or dictionary window.
    static void clickExit(QWidget* window) {
        if (auto* study = qobject_cast<Form3*>(window)) {
            EXPECT_FALSE(study->Text1->text().isEmpty());  // a question is on screen
            QTest::mouseClick(study->Image4, Qt::LeftButton, Qt::NoModifier, {50, 11});
        } else if (auto* dictionary = qobject_cast<Form4*>(window)) {
            QTest::mouseClick(dictionary->Image3, Qt::LeftButton);
        }
    }
};

TEST_P(LeavingTest, TheLeftWindowIsOffTheScreenWhileTheStartWindowLoads) {
    const bool atActivation = GetParam().plan == std::string("fallible");
    navigator.show(GetParam().left);
    QPointer<QWidget> left = navigator.current();
    ASSERT_TRUE(left && left->isVisible());

    int fetches = 0;
    http.whileFetching = [&] {
        ++fetches;
        if (left) {
            EXPECT_FALSE(left->isVisible());
            ASSERT_TRUE(left->windowHandle());
            EXPECT_FALSE(left->windowHandle()->isVisible());
            EXPECT_FALSE(left->windowHandle()->isExposed());
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
        }
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            EXPECT_FALSE(window->isVisible());
        }
    };
    // The study window deals its first question once it is on screen, or leaves then.
    QCoreApplication::processEvents();
    if (!atActivation) {
        clickExit(left);
    }
    http.whileFetching = nullptr;
    EXPECT_EQ(fetches, 1);
    EXPECT_TRUE(fake.failure.messages.isEmpty());
    if (atActivation) {
        EXPECT_EQ(fake.folders.store().read(settings::keys::modeLearn),
                  QStringLiteral("autosmall"));
        EXPECT_EQ(fake.messages.shown.size(), 1);
    }

    deleteClosedWindows();
    EXPECT_FALSE(left);
    if (GetParam().programGoesOn) {
        EXPECT_EQ(navigator.openWindows(), 1);
        EXPECT_TRUE(qobject_cast<Form1*>(navigator.current())->isVisible());
        EXPECT_EQ(ends, 0);
    } else {
        EXPECT_EQ(navigator.openWindows(), 0);
        EXPECT_EQ(ends, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(StudyAndDictionaryWindows, LeavingTest,
                         ::testing::Values(Leaving{WindowKind::Study, "5.4", true},
                                           Leaving{WindowKind::Study, "9.0", false},
                                           Leaving{WindowKind::Study, "5.4", true, "fallible"},
                                           Leaving{WindowKind::Dictionary, "5.4", true},
                                           Leaving{WindowKind::Dictionary, "9.0", false}),
                         [](const auto& info) {
                             return testing_support::caseName(app::roleOf(info.param.left),
                                                              info.param.plan, "published",
                                                              info.param.published);
                         });

// ---- A window closed while a handler of it runs ---------------------------------------------

// How the learner's close reaches the window: a close event sent where the handler stands
// (QWidget::close()), or the window system's close request, which the next round of window
// events delivers.
enum class Way { Close, WindowSystem };

// Where in a handler the close comes.
enum class At {
    Voice,    // as the nth voice object is made: the speech routine lets events run next
    RowLoop,  // as a row loop deselects the clicked row, or selects row 7 after a right answer
    Wait,     // in the first message box, or the first wait of the pause
};

// What the learner does once the window is open; with nothing, the close comes at the load
// or activation.
enum class Act { Nothing, Right, Wrong, LookUp, Walk, Confirm };

class ClosingTest;
using Step = void (*)(ClosingTest&);

struct Closing {
    const char* point;
    WindowKind window;
    Step arrange;  // files and settings beyond the numbered words, or nothing
    At at;
    int nth;  // the voice object that the close comes with (At::Voice)
    Act act;
    Step check;                // what the handling has left, once the program has ended
    const char* plan = "600";  // the study window's plan, or "test" for the test "all"
    int failures = 0;          // messages of the failure path
    bool beforeShown = false;  // the window is not on screen yet: only QWidget::close()
};

struct ClosingCase {
    Closing closing;
    Way way;
};

void PrintTo(const ClosingCase& c, std::ostream* os) {
    *os << app::roleOf(c.closing.window) << " window, " << c.closing.point;
}

class ClosingTest : public StartWindowReturnTest,
                    public ::testing::WithParamInterface<ClosingCase> {
  public:
    using StartWindowReturnTest::fake;
    using StartWindowReturnTest::http;
    ClosingTest() {
        fake.folders.writeNumberedWords(50);
        fake.folders.writeEmptyLists();
        store().write(keys::voiceSwitch, QStringLiteral("true"));
        fake.messages.whileShown = [this] { fire(true); };
        fake.failure.whileShown = [this] { fire(true); };
        fake.clock.whileIdle = [this] { fire(false); };
        fake.speech.onCreate = [this] {
            if (voicesToGo > 0 && --voicesToGo == 0) {
                fire(false);
            }
        };
    }

    settings::Store& store() { return fake.folders.store(); }

    /// Arranges, opens the window, arms the close and acts, as the case says.
    void run(const Closing& c) {
        if (c.arrange) {
            c.arrange(*this);
        }
        if (c.act == Act::Nothing) {
            arm(c);
        }
        open(c);
        if (c.act != Act::Nothing) {
            arm(c);
            act(c.act);
        }
    }

    /// Lets the program run on until its last window is gone (or it plainly goes on).
    void settle() {
        for (int i = 0; i < 200 && navigator.openWindows() > 0; ++i) {
            QCoreApplication::processEvents();
            deleteClosedWindows();
        }
    }

    std::optional<words::WordEntry> row(const char* file, const char* table) {
        for (const auto& e : testing_support::readRows(fake.folders.paths.file(file), table)) {
            if (e.qmword == word) {
                return e;
            }
        }
        return std::nullopt;
    }

    answer_testing::FailingStore failing{fake.folders.store()};
    QPointer<QWidget> target;
    int fired = 0;
    QString word;    // the question's word when the answer was clicked
    double use = 0;  // and its qmuse

  private:
    /// Shows the window through the navigator, with a store that can be made to fail; the
    /// study window with its first question on screen.
    void open(const Closing& c) {
        if (c.window == WindowKind::Study) {
            const bool test = c.plan == std::string("test");
            store().write(keys::modeWhichone, QString::fromLatin1(test ? "test" : "learn"));
            store().write(test ? keys::modeTest : keys::modeLearn,
                          test ? QStringLiteral("all") : QString::fromLatin1(c.plan));
        }
        makeBundle(&failing);
        navigator.show(c.window);
        target = navigator.current();
        for (int i = 0; i < 20 && study() && study()->Text1->text().isEmpty(); ++i) {
            QCoreApplication::processEvents();
        }
    }
    Form3* study() const { return qobject_cast<Form3*>(target.data()); }
    /// The row an answer clicks: the right one, or another.
    drill::AnswerRow* rowFor(bool right) const {
        const int slot = study()->mChoiceSlot[0];
        return study()->Option1[static_cast<size_t>(right ? slot : (slot == 0 ? 1 : 0))];
    }

    void arm(const Closing& c) {
        armed = true;
        voicesToGo = c.at == At::Voice ? c.nth : 0;
        if (c.at == At::RowLoop) {
            drill::AnswerRow* row = c.act == Act::Right ? study()->Option1[7] : rowFor(false);
            QObject::connect(row, &QAbstractButton::toggled, row, [this] { fire(false); });
        }
    }

    void act(Act a) {
        if (a == Act::Right || a == Act::Wrong) {
            word = study()->Text1->text();
            use = study()->mCurUse;
            drill::AnswerRow* row = rowFor(a == Act::Right);
            QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(8, row->height() / 2));
        } else if (auto* dictionary = qobject_cast<Form4*>(target.data()); a == Act::LookUp) {
            QTest::keyClicks(dictionary->Text1, QStringLiteral("w1"));
            QTest::keyClick(dictionary->Text1, Qt::Key_Return);
        } else if (a == Act::Walk) {
            QTest::mouseClick(dictionary->Command4, Qt::LeftButton);
        } else if (auto* settings = qobject_cast<Form2*>(target.data())) {
            QTest::mouseClick(settings->Image3, Qt::LeftButton, {}, QPoint(10, 10));
        }
    }

    /// Closes the window at the point armed; a box lets window events run while it is on
    /// screen, so the window system's request reaches the window there too.
    void fire(bool inBox) {
        // A window whose load is still running is not yet the test's target.
        QWidget* const window = target ? target.data() : navigator.current();
        if (!armed || !window) {
            return;
        }
        armed = false;
        ++fired;
        if (GetParam().way == Way::Close) {
            window->close();
            return;
        }
        QCoreApplication::postEvent(window->windowHandle(), new QCloseEvent);
        if (inBox) {
            QCoreApplication::processEvents();
        }
    }

    bool armed = false;
    int voicesToGo = 0;
};

namespace closing {

void weedingAlmostDone(ClosingTest& t) {
    t.store().write(keys::autoDelete, QStringLiteral("4"));
}
void newWordsAlmostLearned(ClosingTest& t) {
    std::vector<words::WordEntry> pending;
    for (int i = 1; i <= 21; ++i) {
        pending.push_back(testing_support::entry(QStringLiteral("w%1").arg(i),
                                                 QStringLiteral("n.词%1").arg(i), 40, 9));
    }
    t.fake.folders.writeWordFile(words::kNewWordFile, pending, words::kNewWordTable);
}
void damagedPracticeCount(ClosingTest& t) {
    t.store().write(keys::checkLearnedtime, QStringLiteral("x"));
}
void maintainerFile(ClosingTest& t) {
    t.fake.folders.createMaintainerFile();
}
void failingActivityWrite(ClosingTest& t) {
    t.failing.failWriteOf = &keys::modeWhichone;
}
void tenthOnlineStart(ClosingTest& t) {
    t.store().write(keys::checkQuillmoor, QStringLiteral("10"));
}
void newerVersion(ClosingTest& t) {
    t.http.document = QByteArray("9.0");
}

void notAnswered(ClosingTest& t) {
    EXPECT_EQ(t.store().read(keys::checkLearnedtime), QStringLiteral("0"));
    EXPECT_TRUE(t.store().read(keys::checkFallible).isEmpty());
}
void answeredRight(ClosingTest& t) {
    EXPECT_EQ(t.store().read(keys::checkLearnedtime), QStringLiteral("1"));
    const auto e = t.row(words::kWordFile, words::kWordTable);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->qmuse, t.use + 5) << t.word.toStdString();
    EXPECT_TRUE(t.store().read(keys::checkFallible).isEmpty());
}
void answeredWrong(ClosingTest& t) {
    EXPECT_EQ(t.store().read(keys::checkLearnedtime), QStringLiteral("0"));
    const auto e = t.row(words::kWordFile, words::kWordTable);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->qmuse, std::floor(t.use * 0.4));
    const auto listed = t.row(words::kNewWordFile, words::kNewWordTable);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->qmdelete, 15);
    EXPECT_EQ(t.store().read(keys::checkFallible), QStringLiteral("1"));
    EXPECT_EQ(t.store().read(keys::autoFallible), QStringLiteral("1"));
}
void weedingCompleted(ClosingTest& t) {
    EXPECT_EQ(t.store().read(keys::checkLearnedtime), QStringLiteral("1"));
    EXPECT_FALSE(std::filesystem::exists(t.fake.folders.paths.file(words::kWeedingFile)));
    EXPECT_TRUE(t.store().read(keys::autoDelete).isEmpty());
    EXPECT_TRUE(t.store().read(keys::modeDelete).isEmpty());
}
void newWordsLearned(ClosingTest& t) {
    EXPECT_EQ(t.store().read(keys::checkLearnedtime), QStringLiteral("1"));
    EXPECT_EQ(t.store().read(keys::modeLearn), QStringLiteral("autosmall"));
    EXPECT_EQ(t.store().read(keys::autoFallible), QStringLiteral("20"));
    const auto e = t.row(words::kNewWordFile, words::kNewWordTable);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->qmdelete, 8);
}
void practiceCountKept(ClosingTest& t) {
    EXPECT_EQ(t.store().read(keys::checkLearnedtime), QStringLiteral("x"));
}
void lookedUp(ClosingTest& t) {
    EXPECT_EQ(t.fake.speech.spoken.size(), 1u);
}
void walked(ClosingTest& t) {
    EXPECT_EQ(t.fake.messages.shown, QStringList{QStringLiteral("OK")});
}
void noStudyWindowAskedFor(ClosingTest& t) {
    EXPECT_TRUE(t.store().read(keys::modeWhichone).isEmpty());
}
void started(ClosingTest& t) {
    EXPECT_EQ(t.store().read(keys::checkWordadded), QStringLiteral("5.4"));
}

using enum At;
using enum Act;
constexpr WindowKind kStudy = WindowKind::Study;

const Closing kClosings[] = {
    {"the question word at activation", kStudy, nullptr, Voice, 1, Nothing, notAnswered},
    {"the test welcome", kStudy, nullptr, Voice, 1, Nothing, notAnswered, "test"},
    {"the row loop of a right answer", kStudy, nullptr, RowLoop, 0, Right, answeredRight},
    {"the spoken word of a right answer", kStudy, nullptr, Voice, 1, Right, answeredRight},
    {"the pause after a right answer", kStudy, nullptr, Wait, 0, Right, answeredRight},
    {"the next question's word", kStudy, nullptr, Voice, 2, Right, answeredRight},
    {"the row loop after a miss's re-deal", kStudy, nullptr, RowLoop, 0, Wrong, answeredWrong},
    {"the oh after a miss", kStudy, nullptr, Voice, 1, Wrong, answeredWrong},
    {"the weeding completion", kStudy, weedingAlmostDone, Wait, 0, Right, weedingCompleted,
     "delete"},
    {"the new words learned", kStudy, newWordsAlmostLearned, Wait, 0, Right, newWordsLearned,
     "fallible"},
    {"a failure message", kStudy, damagedPracticeCount, Wait, 0, Right, practiceCountKept, "600",
     1},
    {"an exact hit spoken", WindowKind::Dictionary, nullptr, Voice, 1, LookUp, lookedUp},
    {"an upkeep tool's message", WindowKind::Dictionary, maintainerFile, Wait, 0, Walk, walked},
    {"a failure message", WindowKind::Settings, failingActivityWrite, Wait, 0, Confirm,
     noStudyWindowAskedFor, "", 1},
    {"the sibling notice", WindowKind::Start, tenthOnlineStart, Wait, 0, Nothing, started, "", 0,
     true},
    {"the update notice", WindowKind::Start, newerVersion, Wait, 0, Nothing, started, "", 0, true},
    {"the voice check", WindowKind::Start, nullptr, Voice, 1, Nothing, started},
};

std::vector<ClosingCase> everyWay() {
    std::vector<ClosingCase> cases;
    for (const Closing& c : kClosings) {
        cases.push_back({c, Way::Close});
        if (!c.beforeShown) {
            cases.push_back({c, Way::WindowSystem});
        }
    }
    return cases;
}

}  // namespace closing

TEST_P(ClosingTest, TheHandlerFinishesTheAnswerThenTheCloseEndsTheProgramOnce) {
    const Closing& c = GetParam().closing;
    run(c);
    settle();
    EXPECT_EQ(fired, 1) << "the close came inside the handler";
    EXPECT_EQ(navigator.openWindows(), 0);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(fake.failure.messages.size(), c.failures)
        << fake.failure.messages.join('\n').toStdString();
    c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ClosingTest, ::testing::ValuesIn(closing::everyWay()),
                         [](const auto& info) {
                             const ClosingCase& c = info.param;
                             return testing_support::caseName(
                                 app::roleOf(c.closing.window), c.closing.point,
                                 c.way == Way::Close ? "closed" : "window system");
                         });

}  // namespace
