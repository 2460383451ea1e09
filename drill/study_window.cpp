// The study window: its controls and looks, load, activation, speed grade and leaving.
#include "drill/study_window.h"

#include "core/numbers.h"
#include "core/real_services.h"
#include "core/shown_text.h"
#include "core/text.h"
#include "drill/answer_row.h"
#include "drill/deal_tables.h"
#include "drill/play_ranges.h"
#include "settings/keys.h"
#include "words/codec.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <filesystem>

namespace keys = settings::keys;

namespace {

// Geometry of the six full-size answer rows; the two hidden rows 5 and 7 get a smaller geometry of
// their own in buildControls.
constexpr int kRowLeft = 40;
constexpr int kRowWidth = 593;
constexpr int kRowHeight = 49;
// Tops of the six visible rows 0..4 and 6, in the frame.
constexpr int kRowTops[] = {24, 80, 136, 192, 248, -1, 304, -1};
// Left edges of the ten level-meter cells, from the lowest level to the highest.
constexpr int kCellLefts[] = {332, 347, 364, 380, 396, 412, 427, 443, 458, 474};

// Changes only two roles of a copy of the widget's palette, so every other role keeps its colour.
void setColours(QWidget* w, QPalette::ColorRole backRole, const QColor& back,
                QPalette::ColorRole textRole, const QColor& text) {
    QPalette p = w->palette();
    p.setColor(backRole, back);
    p.setColor(textRole, text);
    w->setPalette(p);
}

}  // namespace

Form3::Form3(const core::WindowServices& services, QWidget* parent)
    : QWidget(parent),
      mServices(services),
      mSpeaker(services.store, services.speech, [] { QCoreApplication::processEvents(); }) {
    // The artwork is compiled into this library; a static library registers it explicitly.
    Q_INIT_RESOURCE(study);
    // Controls are built first: the artwork is set on them and the handlers connect to them.
    buildControls();
    loadArtwork();
    connectHandlers();
}

Form3::~Form3() {
    // A window closed in any other way still leaves its database files closed.
    try {
        // Any exception is swallowed, as one thrown out of a destructor would end the program.
        words::closeWindowStore(mNew, mMain);
    } catch (...) {
    }
}

// ---- Controls and looks --------------------------------------------------------------------

void Form3::buildControls() {
    // Fixed size, since every control below sits at absolute coordinates in 800 by 600.
    setFixedSize(800, 600);
    setWindowTitle(core::applicationTitle());
    const QColor boxBack = drill::kBoxBack.colour();

    Image1 = new ui::Picture(this);
    Image1->setGeometry(0, 0, 800, 600);

    // The focus target has no action and no look of its own: it stands behind the frame.
    Command1 = new QPushButton(QStringLiteral("Command1"), this);
    Command1->setGeometry(672, 424, 57, 33);

    Text1 = new QLineEdit(this);
    Text1->setGeometry(64, 72, 673, 57);
    Text1->setFont(ui::windowFont(QStringLiteral("Arial Black"), 24, true, true));
    // Text1 holds the headword; its text colour starts here and may later come from the deletion
    // colour scale.
    setColours(Text1, QPalette::Base, boxBack, QPalette::Text, drill::kQuestionText.colour());

    Label1 = core::plainLabel(QString(), this);
    Label1->setGeometry(120, 24, 625, 33);
    Label1->setFont(ui::windowFont(QStringLiteral("宋体"), 14.25, true));
    Label1->setAlignment(Qt::AlignCenter);
    // A transparent background lets the verdict line stand over the background picture.
    setColours(Label1, QPalette::Window, Qt::transparent, QPalette::WindowText,
               drill::kVerdictText.colour());

    Text2 = new QLineEdit(this);
    Text2->setGeometry(352, 40, 89, 25);
    Text2->setFont(ui::windowFont(QStringLiteral("黑体"), 15.75, true));
    setColours(Text2, QPalette::Base, boxBack, QPalette::Text, drill::kQuestionText.colour());

    Frame1 = new QFrame(this);
    Frame1->setGeometry(64, 136, 673, 369);
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Frame1->setAutoFillBackground(true);
    setColours(Frame1, QPalette::Window, boxBack, QPalette::WindowText, Qt::black);
    // Mouse tracking reports moves without a pressed button; the event filter turns them into
    // Frame1_MouseMove, which resets the looks of all rows.
    Frame1->setMouseTracking(true);
    Frame1->installEventFilter(this);

    for (int i = 0; i < 8; ++i) {
        auto* row = new drill::AnswerRow(Frame1);
        if (kRowTops[i] >= 0) {
            row->setGeometry(kRowLeft, kRowTops[i], kRowWidth, kRowHeight);
            row->setFont(ui::windowFont(QStringLiteral("楷体_GB2312"), 14.25, true));
        } else {
            // Rows 5 and 7 have -1 in kRowTops and take the small row at top 312, row 5 from left
            // 40, row 7 from left 56.
            row->setGeometry(i == 5 ? 40 : 56, 312, 377, 33);
            row->setFont(ui::windowFont(QStringLiteral("宋体"), 12, true));
        }
        row->setBackColour(boxBack);
        row->setTextColour(drill::kRowText.colour());
        Option1[static_cast<size_t>(i)] = row;
    }
    // The two hidden rows stand beneath the visible ones.
    Option1[5]->lower();
    Option1[7]->lower();

    Command2 = new QPushButton(QStringLiteral("开始学习"), this);
    Command2->setGeometry(664, 552, 121, 33);
    Command2->setFont(ui::windowFont(QStringLiteral("宋体"), 10.5, true));
    // Command2 starts hidden; a click on the start picture Image5 reaches its handler through
    // Image5_Click.
    Command2->hide();

    Image2 = new ui::Picture(this);
    Image2->setGeometry(328, 527, 169, 40);
    // Ten meter cells over the bar frame; loadBody hides them all and lightCells shows as many as
    // the level asks.
    for (int i = 0; i < 10; ++i) {
        auto* cell = new ui::Picture(this);
        cell->setGeometry(kCellLefts[i], 531, 13, 32);
        Image3[static_cast<size_t>(i)] = cell;
    }

    Image5 = new ui::Picture(this);
    Image5->setGeometry(160, 536, 60, 22);
    Image4 = new ui::Picture(this);
    Image4->setGeometry(584, 536, 108, 23);

    Label4 = core::plainLabel(QStringLiteral("难度选择："), this);
    Label4->setGeometry(64, 576, 80, 16);
    Label4->setFont(ui::windowFont(QStringLiteral("宋体"), 12));

    Combo1 = new QComboBox(this);
    Combo1->setGeometry(152, 573, 49, 20);
    // Editable, so a grade can be typed; NoInsert keeps typed text out of the twelve listed
    // grades.
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setEditText(QStringLiteral("10"));

    Label2 = core::plainLabel(QStringLiteral("生词数:"), this);
    Label2->setGeometry(328, 576, 225, 17);
    Label3 = core::plainLabel(QStringLiteral("练习次数："), this);
    Label3->setGeometry(552, 576, 137, 17);
    for (QLabel* label : {Label2, Label3}) {
        label->setFont(ui::windowFont(QStringLiteral("宋体"), 12));
        label->setAutoFillBackground(true);
        setColours(label, QPalette::Window, boxBack, QPalette::WindowText, Qt::black);
    }
}

void Form3::loadArtwork() {
    Image1->setPicture(ui::renderSvg(QStringLiteral(":/study/background.svg"), 800, 600));
    Image2->setPicture(ui::renderSvg(QStringLiteral(":/study/bar_frame.svg"), 169, 40));
    // One rendered cell picture serves all ten cells.
    const QPixmap cell = ui::renderSvg(QStringLiteral(":/study/bar_cell.svg"), 13, 32);
    for (ui::Picture* c : Image3) {
        c->setPicture(cell);
    }
    ImageList1.add(QStringLiteral("exit dark"),
                   ui::renderSvg(QStringLiteral(":/study/exit_dark.svg"), 108, 23));
    ImageList1.add(QStringLiteral("exit light"),
                   ui::renderSvg(QStringLiteral(":/study/exit_light.svg"), 108, 23));
    ImageList2.add(QStringLiteral("start light"),
                   ui::renderSvg(QStringLiteral(":/study/start_light.svg"), 60, 22));
    ImageList2.add(QStringLiteral("start dark"),
                   ui::renderSvg(QStringLiteral(":/study/start_dark.svg"), 60, 22));
    // Image4 starts on picture 1 of ImageList1 and Image5 on picture 2 of ImageList2; the
    // mouse-move handlers switch between the two pictures of each list.
    ImageList1.showOn(*Image4, 1);
    ImageList2.showOn(*Image5, 2);
}

void Form3::connectHandlers() {
    connect(Image1, &ui::Picture::mouseMoved, this, &Form3::Image1_MouseMove);
    connect(Image4, &ui::Picture::mouseMoved, this, &Form3::Image4_MouseMove);
    connect(Image5, &ui::Picture::mouseMoved, this, &Form3::Image5_MouseMove);
    connect(Image4, &ui::Picture::clicked, this, &Form3::Image4_Click);
    connect(Image5, &ui::Picture::clicked, this, &Form3::Image5_Click);
    connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);
    // activated fires only on the learner's choice, not on setCurrentIndex in loadBody, so loading
    // stores no grade.
    connect(Combo1, &QComboBox::activated, this, &Form3::Combo1_Click);
    for (int i = 0; i < 8; ++i) {
        drill::AnswerRow* row = Option1[static_cast<size_t>(i)];
        // i is captured by value, so each row reports its own index.
        connect(row, &drill::AnswerRow::mouseUp, this, [this, i] { Option1_MouseUp(i); });
        connect(row, &drill::AnswerRow::mouseMoved, this, [this, i] { Option1_MouseMove(i); });
        // One row at a time is selected, as in a group of option buttons.
        connect(row, &QAbstractButton::toggled, this, [this, i](bool on) {
            if (!on) {
                return;
            }
            // Unchecking the others emits toggled(false) for each, which returns at once, so the
            // handler does not recurse.
            for (int j = 0; j < 8; ++j) {
                if (j != i) {
                    Option1[static_cast<size_t>(j)]->setChecked(false);
                }
            }
        });
    }
}

void Form3::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a top-level window is centred on the primary screen; a child keeps the place its parent
    // gives it.
    if (QScreen* screen = QGuiApplication::primaryScreen(); screen && !parentWidget()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    // mLoaded is set at the start of Form_Load, so later shows never load again.
    if (!mLoaded) {
        Form_Load();
    }
    if (!mActivated) {
        // Activation follows once the window is on screen.
        QTimer::singleShot(0, this, [this] {
            // Checked again because a second show can queue another timer before the first one has
            // run.
            if (!mActivated) {
                Form_Activate();
            }
        });
    }
}

bool Form3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Frame1 && event->type() == QEvent::MouseMove) {
        Frame1_MouseMove();
    }
    // The base result is returned, so the frame still gets the move.
    return QWidget::eventFilter(watched, event);
}

void Form3::Frame1_MouseMove() {
    for (int i = 0; i < 8; ++i) {
        // Every row goes back to the normal colours; a move over a row then gives only that row
        // the hover colour.
        setRowBackColour(i, drill::kBoxBack.colour());
        setRowTextColour(i, drill::kRowText.colour());
    }
}

void Form3::Option1_MouseMove(int index) {
    setRowBackColour(index, drill::kRowHoverBack.colour());
}

void Form3::Image1_MouseMove() {
    // A move over the background puts both picture buttons back on their starting pictures.
    ImageList1.showOn(*Image4, 1);
    ImageList2.showOn(*Image5, 2);
}

void Form3::Image4_MouseMove() {
    ImageList1.showOn(*Image4, 2);
}

void Form3::Image5_MouseMove() {
    ImageList2.showOn(*Image5, 1);
}

// ---- Load -------------------------------------------------------------------------------------

void Form3::Form_Load() {
    // Set before the body, so a load that fails part-way is not run again on the next show.
    mLoaded = true;
    guarded([this] { loadBody(); });
}

void Form3::loadBody() {
    settings::Store& store = mServices.store;
    const core::Paths& paths = mServices.paths;
    const bool maintainer = paths.hasMaintainerFile();

    Combo1->clear();
    // Items "1 " to "12 " with a trailing blank, numbered 0 to 11, so "10 " is item 9.
    for (int grade = 1; grade <= 12; ++grade) {
        Combo1->addItem(QString::number(grade) + QLatin1Char(' '));
    }
    QString shown = QStringLiteral("10");
    const QString grade = store.read(keys::checkCombo);
    if (!grade.isEmpty()) {
        shown = grade;
    }
    // The list opens on the grade the box shows, so that taking the list's choice as it stands
    // keeps that grade (a text that names no grade opens it on the starting grade). Nothing is
    // stored here: only the learner's pick runs Combo1_Click.
    Combo1->setCurrentIndex(drill::speedGradeItem(shown));
    // Set after setCurrentIndex, which replaces the edit text, so the box shows the stored text
    // exactly even when it names no listed grade.
    Combo1->setEditText(shown);
    mPaceLimit = drill::paceLimit(Combo1->currentText());

    if (!maintainer) {
        Text2->hide();
    }
    mInPlayCount = 0;
    // The seconds pass through float before reseeding, so the seed has float precision.
    mServices.random.reseed(static_cast<float>(mServices.timeOfDay.secondsSinceMidnight()));

    words::restoreNewWordList(paths, store);
    // The default series size; only a test sets another one below.
    mRoundSize = 50;

    const QString activity = store.read(keys::modeWhichone);
    if (activity == QLatin1String("test")) {
        words::openPair(mMain, paths, words::kWordFile, QString::fromLatin1(words::kWordsByUse));
        store.writeNumber(keys::checkWordNumber, mMain.rs.recordCount());
        // The main table's row count is stored and read back below as mWordCount; "normal" sets
        // 100 questions, "high" 200.
        mRoundSize = drill::seriesSize(true, store.read(keys::modeTest));
    } else if (activity == QLatin1String("learn")) {
        const QString plan = store.read(keys::modeLearn);
        if (plan == QLatin1String("delete")) {
            words::openWeedingCopy(mMain, paths, store, [this] { repaint(); });
            store.writeNumber(keys::checkWordNumber, mMain.rs.recordCount());
        } else if (plan == QLatin1String("fallible")) {
            // The recount gives the list's row count, its scan position and the base of its bar,
            // each kept for the plan.
            const words::ListCount count = words::openAndRecountNewWordList(mNew, paths, store);
            mFallibleCount = count.rowCount;
            mListScanPos = count.listScanPos;
            mListBarBase = count.barBase;
        } else {
            words::openPair(mMain, paths, words::kWordFile,
                            QString::fromLatin1(words::kWordsByUse));
            // With the maintainer's file present, the words he has just imported count too.
            mInPlayCount = words::countWordsInPlay(mMain.rs, maintainer ? 2 : 29);
            store.writeNumber(keys::checkWordNumber, mInPlayCount);
        }
    }

    Text1->clear();
    mFirstTryRight = 0;
    mChoiceText.clear();
    mQuestionNo = 1;
    mWindowStep = 1;
    // A fresh series: first question, first try, nothing right yet.
    mPaceCount = 1;
    mLastRightSlot = 1;

    const QString level = store.read(keys::autoIautoflag);
    // An empty stored level counts as level 0.
    mAutoLevel = level.isEmpty() ? 0 : core::leadingNumber(level);
    mTries = 1;

    hideAllCells();
    for (drill::AnswerRow* row : Option1) {
        row->setText(QString());
    }
    Option1[5]->hide();
    Option1[7]->hide();
    // The first six choice slots start at 1 until drawPermutation fills them.
    std::fill(mChoiceSlot.begin(), mChoiceSlot.begin() + 6, 1);

    // Read after the branches above may have written it, so mWordCount is the count of this
    // activity; an empty value leaves mWordCount unchanged.
    const QString wordNumber = store.read(keys::checkWordNumber);
    if (!wordNumber.isEmpty()) {
        mWordCount = core::leadingNumber(wordNumber);
    }
    if (store.read(keys::checkLearnedtime).isEmpty()) {
        store.write(keys::checkLearnedtime, QStringLiteral("0"));
    }
}

// ---- Activation -------------------------------------------------------------------------------

void Form3::Form_Activate() {
    mActivated = true;
    guarded([this] { activateBody(); });
}

void Form3::activateBody() {
    settings::Store& store = mServices.store;
    // repaint draws at once, before speech and the driver take their time.
    repaint();
    if (store.read(keys::modeWhichone) == QLatin1String("test")) {
        setTestRange(store.read(keys::modeTest));
        speakFocused([this] { SpeakText(QStringLiteral("welcome to test your vocabulary")); });
        runDriver();
        return;
    }
    const QString plan = store.read(keys::modeLearn);
    setLearnRange(plan);
    if (plan == QLatin1String("fallible") && mRangeLast < mRangeFirst) {
        // The list holds no pending word (its counters out of step after the program was
        // killed, or the list edited by hand): there is nothing to ask, and any row of the
        // list would be a word already learned. The plan ends as when the list runs low.
        newWordListRunLow();
        return;
    }
    // Pending events run once, so the window is up to date when the driver starts.
    pumpEvents();
    runDriver();
}

void Form3::setTestRange(const QString& testKind) {
    // An unknown kind leaves the range as it was.
    if (const auto range = drill::testRange(testKind, mWordCount)) {
        mRangeFirst = range->first;
        mRangeLast = range->last;
    }
}

void Form3::setLearnRange(const QString& plan) {
    settings::Store& store = mServices.store;
    if (const auto range = drill::gradedRange(plan)) {
        mRangeFirst = range->first;
        mRangeLast = range->last;
    } else if (drill::windowStep(plan, mWordCount)) {
        setAutomaticRange(plan);
    } else if (plan == QLatin1String("delete")) {
        mRangeFirst = 1;
        const QString left = store.read(keys::autoDelete);
        if (left.isEmpty()) {
            // The first activation after the copy was made plays the whole copy.
            mRangeLast = mWordCount;
            // Stored, so later activations read it back as the end of the range.
            store.writeNumber(keys::autoDelete, mWordCount);
        } else {
            mRangeLast = core::leadingNumber(left);
        }
    } else if (plan == QLatin1String("fallible")) {
        // The pending rows lead the list in descending difficulty.
        mRangeFirst = 1;
        mRangeLast = store.number(keys::autoFallible);
    }
}

void Form3::setAutomaticRange(const QString& plan) {
    mWindowStep = *drill::windowStep(plan, mWordCount);
    const QString level = mServices.store.read(keys::autoIautoflag);
    // With no stored level the window begins at row 1: a step of 60 gives rows 1 to 60, and the
    // meter stays dark.
    if (level.isEmpty()) {
        mRangeFirst = 1;
        mRangeLast = mWindowStep;
        return;
    }
    // The stored level is clamped before it lights the meter and sets the range: 3.6 lights 4
    // cells.
    mAutoLevel = drill::clampLevel(core::leadingNumber(level));
    lightCells(drill::levelCells(mAutoLevel));
    const drill::PlayRange range = drill::automaticRange(mAutoLevel, mWordCount, mWindowStep);
    mRangeFirst = range.first;
    mRangeLast = range.last;
}

// ---- Speed grade and leaving ------------------------------------------------------------------

void Form3::Combo1_Click() {
    guarded([this] {
        // The chosen text, such as "7 ", is stored and sets the pace limit to 39 - 21 = 18.
        const QString grade = Combo1->currentText();
        mServices.store.write(keys::checkCombo, grade);
        mPaceLimit = drill::paceLimit(grade);
    });
}

void Form3::Image4_Click() {
    guarded([this] { leaveBody(); });
}

void Form3::leaveBody() {
    // Clamped and rounded before storing; only learning stores the level, a test leaves the stored
    // one alone.
    mAutoLevel = drill::savedLevel(mAutoLevel);
    if (mServices.store.read(keys::modeWhichone) == QLatin1String("learn")) {
        mServices.store.write(keys::autoIautoflag, core::numberText(mAutoLevel));
    }
    // The database files are closed before the window is unloaded and the start window shown.
    words::closeWindowStore(mNew, mMain);
    // Unload this window and take it off the screen, then show a new start window, which
    // loads anew.
    mServices.navigator.unloadAndShow(*this, core::WindowKind::Start);
}

void Form3::Image5_Click() {
    // The start picture does what the start button does.
    Command2_Click();
}

// ---- Shared helpers ---------------------------------------------------------------------------

bool Form3::guarded(const std::function<void()>& body) {
    // Every handler goes through runHandler: its error reaches the failure path, and the window is
    // neither closed from outside nor deleted while it runs.
    return core::runHandler(mServices, *this, body);
}

double Form3::drawRandom() {
    // Each draw reseeds from the time of day first; as reseeding mixes into the state, two draws
    // in one tick still differ.
    mServices.random.reseed(static_cast<float>(mServices.timeOfDay.secondsSinceMidnight()));
    return mServices.random.next();
}

void Form3::drawPermutation() {
    // Fills mChoiceSlot[0..5] with a permutation of 0..5, each entry a random slot not taken by an
    // earlier one; as members, the counters keep their last values, mButtonIndex ending at 6.
    for (mButtonIndex = 0; mButtonIndex <= 5; ++mButtonIndex) {
        double r = drawRandom();
        for (int attempt = 1;; ++attempt) {
            // r in [0, 1) gives 0 to 5, r = 0.5 gives slot 3; the clamp is a guard.
            const int slot = std::clamp(static_cast<int>(6 * r), 0, 5);
            bool taken = false;
            for (mInnerIndex = 0; mInnerIndex < mButtonIndex; ++mInnerIndex) {
                // No early exit, so mInnerIndex ends equal to mButtonIndex.
                taken = taken || mChoiceSlot[static_cast<size_t>(mInnerIndex)] == slot;
            }
            if (!taken) {
                mChoiceSlot[static_cast<size_t>(mButtonIndex)] = slot;
                break;
            }
            if (attempt >= drill::kMaxDraws) {
                // A generator that keeps repeating itself: take the lowest free position.
                for (int free = 0; free <= 5; ++free) {
                    if (std::find(mChoiceSlot.begin(), mChoiceSlot.begin() + mButtonIndex, free) ==
                        mChoiceSlot.begin() + mButtonIndex) {
                        mChoiceSlot[static_cast<size_t>(mButtonIndex)] = free;
                        break;
                    }
                }
                break;
            }
            // Repeat draws take the next number without reseeding.
            r = mServices.random.next();
        }
    }
}

void Form3::stagingRemap() {
    // Row 5 stays hidden, so a first choice at position 5 is shown on row 6, which takes row 5's
    // text.
    if (mChoiceSlot[0] == 5) {
        mChoiceSlot[0] = 6;
    }
    Option1[6]->setText(Option1[5]->text());
    // Row 6 also takes the size chosen for position 5, so that a long gloss fits it as well.
    setRowFontSize(6, Option1[5]->font().pointSizeF());
}

void Form3::positionAt(words::Recordset& rs, int pos) {
    // moveFirst then move(pos - 1) makes pos 1-based: pos 1 is the first row.
    rs.moveFirst();
    rs.move(pos - 1);
}

void Form3::setRowFontSize(int row, double pointSize) {
    // at() throws for a row outside 0..7 instead of reading past the array.
    drill::AnswerRow* r = Option1.at(static_cast<size_t>(row));
    QFont f = r->font();
    f.setPointSizeF(pointSize);
    r->setFont(f);
}

void Form3::setRowBackColour(int row, const QColor& colour) {
    Option1.at(static_cast<size_t>(row))->setBackColour(colour);
}

void Form3::setRowTextColour(int row, const QColor& colour) {
    Option1.at(static_cast<size_t>(row))->setTextColour(colour);
}

QColor Form3::rowBackColour(int row) const {
    return Option1.at(static_cast<size_t>(row))->backColour();
}

QColor Form3::rowTextColour(int row) const {
    return Option1.at(static_cast<size_t>(row))->textColour();
}

QColor Form3::text1Colour() const {
    return Text1->palette().color(QPalette::Text);
}

void Form3::hideAllCells() {
    for (ui::Picture* cell : Image3) {
        cell->hide();
    }
}

void Form3::lightCells(int count) {
    // The count is clamped: 12 lights all ten, a negative count none; cells already lit stay lit.
    for (int i = 0; i < std::clamp(count, 0, 10); ++i) {
        Image3[static_cast<size_t>(i)]->show();
    }
}

void Form3::lightCell(int index) {
    // An index outside 0..9 lights nothing.
    if (index >= 0 && index < 10) {
        Image3[static_cast<size_t>(index)]->show();
    }
}

int Form3::litCellCount() const {
    // Counts every shown cell, whichever call lit it.
    return static_cast<int>(std::count_if(Image3.begin(), Image3.end(),
                                          [](const ui::Picture* c) { return !c->isHidden(); }));
}

void Form3::pumpEvents() {
    QCoreApplication::processEvents();
}

void Form3::speakFocused(const std::function<void()>& speak) {
    Command1->setEnabled(true);
    Command1->setFocus();
    speak();
    // Repeated after speaking, since events run during speech can move the focus or disable the
    // button.
    Command1->setEnabled(true);
    Command1->setFocus();
}

void Form3::SpeakWord(const QString& text) {
    mSpeaker.SpeakWord(text);
}

void Form3::SpeakText(const QString& text) {
    mSpeaker.SpeakText(text);
}

QString Form3::GBToHex(const QString& text) const {
    // Converts through the shared word codec, so the window and the stored word files use one
    // encoding.
    return words::GBToHex(text);
}

QString Form3::HexToGB(const QString& hex) const {
    return words::HexToGB(hex);
}
