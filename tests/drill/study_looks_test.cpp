// The study window's controls, looks and hover handlers.
#include "tests/drill/study_window_fixture.h"

#include "app/start_window.h"
#include "lookup/dictionary_window.h"
#include "settings/settings_window.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRawFont>
#include <QTabBar>
#include <QTest>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using namespace study_testing;

class StudyLooks : public StudyWindowTest {
  protected:
    // Writes forty numbered words, picks the "600" plan, opens the window and waits until it is
    // exposed, so grabs and mouse moves reach a painted window. If exposure times out, the test is
    // marked failed but the window is still returned.
    Form3& shownWithQuestion() {
        fake.folders.writeNumberedWords(40);
        learn("600");
        Form3& w = open();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w;
    }
};

// Sends a move event with no button straight to the widget at a local point, with the matching
// global point mapped. Hover handlers then run without moving the real pointer.
void moveOver(QWidget* widget, QPoint pos) {
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

// The window comes from load() without being shown. Each geometry is checked against a fixed
// rectangle in its parent's coordinates.
TEST_F(StudyLooks, ControlsStandWhereTheLayoutPutsThem) {
    Form3& w = load();
    // Minimum and maximum sizes both equal the size, so the window cannot be resized and move the
    // controls checked below.
    EXPECT_EQ(w.size(), QSize(800, 600));
    EXPECT_EQ(w.minimumSize(), QSize(800, 600));
    EXPECT_EQ(w.maximumSize(), QSize(800, 600));
    const struct {
        const char* name;
        QWidget* control;
        QRect rect;
    } controls[] = {
        {"Image1", w.Image1, {0, 0, 800, 600}},
        {"Text1", w.Text1, {64, 72, 673, 57}},
        {"Label1", w.Label1, {120, 24, 625, 33}},
        {"Text2", w.Text2, {352, 40, 89, 25}},
        {"Frame1", w.Frame1, {64, 136, 673, 369}},
        {"Command1", w.Command1, {672, 424, 57, 33}},
        {"Command2", w.Command2, {664, 552, 121, 33}},
        {"Image2", w.Image2, {328, 527, 169, 40}},
        {"Image5", w.Image5, {160, 536, 60, 22}},
        {"Image4", w.Image4, {584, 536, 108, 23}},
        {"Label4", w.Label4, {64, 576, 80, 16}},
        {"Combo1", w.Combo1, {152, 573, 49, 20}},
        {"Label2", w.Label2, {328, 576, 225, 17}},
        {"Label3", w.Label3, {552, 576, 137, 17}},
        {"Option1(0)", w.Option1[0], {40, 24, 593, 49}},
        {"Option1(1)", w.Option1[1], {40, 80, 593, 49}},
        {"Option1(2)", w.Option1[2], {40, 136, 593, 49}},
        {"Option1(3)", w.Option1[3], {40, 192, 593, 49}},
        {"Option1(4)", w.Option1[4], {40, 248, 593, 49}},
        {"Option1(5)", w.Option1[5], {40, 312, 377, 33}},
        {"Option1(6)", w.Option1[6], {40, 304, 593, 49}},
        {"Option1(7)", w.Option1[7], {56, 312, 377, 33}},
    };
    // geometry() is relative to the parent, so the Option1 rows are compared in Frame1's
    // coordinates, not the window's.
    for (const auto& c : controls) {
        EXPECT_EQ(c.control->geometry(), c.rect) << c.name;
    }
    // The ten level cells share top 531 and size 13 by 32. Only their left edges differ, at uneven
    // steps of 15 or 16 pixels.
    const int cellLefts[] = {332, 347, 364, 380, 396, 412, 427, 443, 458, 474};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(w.Image3[static_cast<size_t>(i)]->geometry(), QRect(cellLefts[i], 531, 13, 32));
    }
    // The hover tests below depend on this: a move over the frame means the pointer has left every
    // row.
    for (auto* row : w.Option1) {
        EXPECT_EQ(row->parentWidget(), w.Frame1);
    }
}

// Fonts, palette colours, texts and visibility are read as load leaves them, before any hover or
// question changes them.
TEST_F(StudyLooks, FontsColoursTextsAndVisibility) {
    Form3& w = load();
    EXPECT_EQ(w.Text1->font().pointSizeF(), 24);
    EXPECT_EQ(w.Text1->font().weight(), QFont::Black);
    EXPECT_TRUE(w.Text1->font().italic());
    EXPECT_TRUE(w.Text1->font().families().contains(QStringLiteral("Arial Black")));
    EXPECT_EQ(w.Text1->palette().color(QPalette::Base), QColor(0, 192, 192));
    EXPECT_EQ(w.text1Colour(), QColor(128, 255, 255));
    EXPECT_EQ(w.Text2->font().pointSizeF(), 15.75);
    EXPECT_TRUE(w.Text2->font().families().contains(QStringLiteral("黑体")));
    EXPECT_EQ(w.Label1->font().pointSizeF(), 14.25);
    EXPECT_TRUE(w.Label1->font().bold());
    EXPECT_EQ(w.Label1->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(w.Label1->alignment(), Qt::AlignCenter);
    EXPECT_FALSE(w.Label1->autoFillBackground());
    EXPECT_EQ(w.Frame1->palette().color(QPalette::Window), QColor(0, 192, 192));
    for (int i = 0; i < 8; ++i) {
        // Rows 5 and 7 use the smaller Song face at 12 pt; the other six use Kai at 14.25 pt.
        const bool small = i == 5 || i == 7;
        const QFont f = w.Option1[static_cast<size_t>(i)]->font();
        EXPECT_EQ(f.pointSizeF(), small ? 12 : 14.25) << i;
        EXPECT_TRUE(f.bold()) << i;
        EXPECT_TRUE(
            f.families().contains(small ? QStringLiteral("宋体") : QStringLiteral("楷体_GB2312")))
            << i;
        EXPECT_EQ(w.rowBackColour(i), QColor(0, 192, 192)) << i;
        EXPECT_EQ(w.rowTextColour(i), QColor(192, 255, 255)) << i;
    }
    EXPECT_EQ(w.Command1->text(), QStringLiteral("Command1"));
    EXPECT_EQ(w.Command2->text(), QStringLiteral("开始学习"));
    EXPECT_TRUE(w.Command2->isHidden());
    EXPECT_EQ(w.Command2->font().pointSizeF(), 10.5);
    EXPECT_EQ(w.Label4->text(), QStringLiteral("难度选择："));
    EXPECT_EQ(w.Label4->font().pointSizeF(), 12);
    for (QLabel* label : {w.Label2, w.Label3}) {
        EXPECT_EQ(label->font().pointSizeF(), 12);
        EXPECT_TRUE(label->autoFillBackground());
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0, 192, 192));
    }
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("10"));
    // Both picture buttons start dark; the image lists hold two looks each.
    EXPECT_EQ(w.Image4->look(), w.ImageList1.name(1));
    EXPECT_EQ(w.Image5->look(), w.ImageList2.name(2));
    // Each list's pictures have the size of the button that shows them: 108 by 23 for Image4, 60
    // by 22 for Image5.
    EXPECT_EQ(w.ImageList1.picture(1).size(), QSize(108, 23));
    EXPECT_EQ(w.ImageList2.picture(1).size(), QSize(60, 22));
}

/// The English family name that a face declares in its naming table (Windows platform, US
/// English, else Macintosh Roman English), lower case. Fontconfig, and with it Qt, names a
/// family in the language of the locale (文泉驿正黑 under zh_CN.UTF-8); this name tells the
/// face drawn the same way in every locale.
std::string englishFamilyName(const QRawFont& font) {
    // Reads the raw OpenType name table. u16 reads a big-endian 16-bit value and returns 0 for any
    // offset past the end, so a short or missing table yields no usable records instead of a read
    // out of bounds.
    const QByteArray table = font.fontTable("name");
    const auto u16 = [&](qsizetype at) {
        return at + 2 <= table.size() ? static_cast<unsigned>(static_cast<quint8>(table[at]) << 8 |
                                                              static_cast<quint8>(table[at + 1]))
                                      : 0u;
    };
    // In the name table, name ID 1 is the font family name.
    constexpr unsigned kFamily = 1;
    // In the table header, the record count sits at byte 2 and the offset of the string storage at
    // byte 4. Records start at byte 6 and take 12 bytes each.
    const unsigned count = u16(2);
    const qsizetype strings = u16(4);
    std::string mac;
    for (unsigned i = 0; i < count; ++i) {
        // A record holds platform, encoding, language, name ID, length and string offset, in that
        // order. That puts the language at +4, the name ID at +6, the length at +8 and the offset
        // at +10.
        const qsizetype record = 6 + 12 * static_cast<qsizetype>(i);
        const unsigned platform = u16(record), language = u16(record + 4);
        const qsizetype length = u16(record + 8), at = strings + u16(record + 10);
        // Records for other names are skipped, as are records whose string would run past the
        // table.
        if (u16(record + 6) != kFamily || at + length > table.size()) {
            continue;
        }
        // Windows strings are UTF-16 big-endian, read two bytes per character, so an odd trailing
        // byte is dropped. The first matching Windows record returns at once.
        if (platform == 3 && language == 0x0409) {
            QString name;
            for (qsizetype c = 0; c + 1 < length; c += 2) {
                name += QChar(static_cast<char16_t>(u16(at + c)));
            }
            return name.toLower().toStdString();
        }
        // Only the first Macintosh Roman English family is kept, as a fallback. It is returned
        // only when no Windows US English family exists, and the result is empty if neither is
        // found.
        if (platform == 1 && language == 0 && mac.empty()) {
            mac = QString::fromLatin1(table.constData() + at, length).toLower().toStdString();
        }
    }
    return mac;
}

/// The faces that draw a text's Chinese characters and its Latin letters in a font, as the
/// text is laid out for drawing ("" where the text has none), by their English family names.
struct DrawnFaces {
    std::string chinese;
    std::string latin;
};

// Lays the text out so Qt's font fallback chooses the real faces. For each Han or Latin character
// it asks which raw font draws that character's glyph run, and other scripts are ignored. Faces
// are kept in first-seen order without duplicates, so "a + b" means two faces drew the same
// script.
DrawnFaces drawnFaces(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList chinese;
    QStringList latin;
    for (int i = 0; i < text.size(); ++i) {
        const QChar::Script script = text.at(i).script();
        QStringList* faces = script == QChar::Script_Han     ? &chinese
                             : script == QChar::Script_Latin ? &latin
                                                             : nullptr;
        if (faces == nullptr) {
            continue;
        }
        // glyphRuns(i, 1) covers only character i, so a character drawn by fallback reports the
        // fallback face.
        for (const QGlyphRun& run : layout.glyphRuns(i, 1)) {
            const QString family = QString::fromStdString(englishFamilyName(run.rawFont()));
            if (!faces->contains(family)) {
                faces->append(family);
            }
        }
    }
    return {chinese.join(QStringLiteral(" + ")).toStdString(),
            latin.join(QStringLiteral(" + ")).toStdString()};
}

// The start and settings windows are drawn first, with text at the rows' size and weight. Any font
// choice they cache would then surface as a wrong face in a study window control.
TEST_F(StudyLooks, EachControlDrawsItsChineseInItsOwnFaceAfterTheOtherWindowsWereDrawn) {
    // The start and settings windows draw Song text first, the start window's download offer
    // at the size and weight of the answer rows.
    testing_support::FakeServices others;
    // An empty error.bat in the second fake's folders makes Form_Activate show Label2, which the
    // assertion below requires before the grab.
    QFile(core::pathText(others.folders.paths.file("error.bat"))).open(QIODevice::WriteOnly);
    Form1 start(others.services());
    start.show();
    start.Form_Activate();  // no voice found: the download offer shows
    ASSERT_TRUE(start.Label2->isVisible());
    // grab() paints off-screen, so each window lays out and draws its text at this point in the
    // order.
    start.grab();
    Form2 settingsWindow(others.services());
    settingsWindow.show();
    settingsWindow.grab();
    Form3& w = shownWithQuestion();
    // Row 2 drops to 12 pt, giving a Kai row at the Song rows' size, where a cached Song face
    // could be picked up.
    w.setRowFontSize(2, 12);  // a long gloss's size, that of the Song rows
    // The saved grab is only for inspection; nothing below reads the image.
    const QImage image = w.grab().toImage();
    image.save(testing_support::outputFolder(QStringLiteral("grabs")) +
               QStringLiteral("/study_window_after_others.png"));

    // Expected names are lower case, matching what englishFamilyName returns.
    const std::string kai = "ar pl ukai cn";
    const std::string ming = "ar pl uming cn";
    const std::string hei = "wenquanyi zen hei";
    const QString gloss = QStringLiteral("n.词语");
    const struct {
        const char* name;
        const QWidget* control;
        QString text;
        std::string chinese;
    } controls[] = {
        {"Option1(0)", w.Option1[0], w.Option1[0]->text(), kai},
        {"Option1(1)", w.Option1[1], w.Option1[1]->text(), kai},
        {"Option1(2) at 12 pt", w.Option1[2], w.Option1[2]->text(), kai},
        {"Option1(3)", w.Option1[3], w.Option1[3]->text(), kai},
        {"Option1(4)", w.Option1[4], w.Option1[4]->text(), kai},
        {"Option1(6)", w.Option1[6], gloss, kai},
        {"Option1(5)", w.Option1[5], gloss, ming},
        {"Option1(7)", w.Option1[7], gloss, ming},
        {"Label1", w.Label1, QStringLiteral("您可以选择下一级进行学习"), ming},
        {"Label2", w.Label2, w.Label2->text(), ming},
        {"Text2", w.Text2, QStringLiteral("词频 99"), hei},
        {"start window Label2", start.Label2, start.Label2->text(), ming},
        {"settings window tabs", settingsWindow.SSTab1->tabBar(), QStringLiteral("学习"), ming},
    };
    // Only each control's font and the listed text are laid out, not the painted widget, so hidden
    // rows are checked too.
    for (const auto& c : controls) {
        const DrawnFaces faces = drawnFaces(c.control->font(), c.text);
        EXPECT_EQ(faces.chinese, c.chinese) << c.name << ": " << c.text.toStdString();
        // Latin letters keep the Latin face.
        if (!faces.latin.empty()) {
            EXPECT_EQ(faces.latin, "dejavu sans") << c.name;
        }
    }
}

// All four windows are built on the same fake services, and every QLabel child is checked. A
// window with no labels also fails, so the loop cannot pass with nothing to check.
TEST_F(StudyLooks, EveryLabelOfTheFourWindowsShowsItsTextAsItStands) {
    // Labels show stored texts (counters, statistics) and verdicts: none reads them as markup.
    Form1 start(fake.services());
    Form2 settingsWindow(fake.services());
    Form3& study = load();
    Form4 dictionary(fake.services());
    for (const QWidget* window :
         {static_cast<QWidget*>(&start), static_cast<QWidget*>(&study),
          static_cast<QWidget*>(&settingsWindow), static_cast<QWidget*>(&dictionary)}) {
        const QList<QLabel*> labels = window->findChildren<QLabel*>();
        EXPECT_FALSE(labels.isEmpty());
        for (const QLabel* label : labels) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText)
                << window->metaObject()->className() << ": " << label->text().toStdString();
        }
    }
}

// Entering a row lights its background to (51, 192, 192), and leaving it for another row does not
// unlight it. Only a move over Frame1 resets the rows.
TEST_F(StudyLooks, RowsLightUnderThePointerUntilItCrossesTheFrame) {
    Form3& w = shownWithQuestion();
    moveOver(w.Option1[2], {100, 20});
    EXPECT_EQ(w.rowBackColour(2), QColor(51, 192, 192));
    EXPECT_EQ(w.rowTextColour(2), QColor(192, 255, 255));
    EXPECT_EQ(w.rowBackColour(1), QColor(0, 192, 192));
    // Straight on to the next row: both stay lit.
    moveOver(w.Option1[3], {100, 20});
    EXPECT_EQ(w.rowBackColour(2), QColor(51, 192, 192));
    EXPECT_EQ(w.rowBackColour(3), QColor(51, 192, 192));
    // The frame resets all eight rows, the hidden ones and a changed text colour included.
    w.setRowTextColour(4, QColor(44, 44, 238));
    w.setRowBackColour(7, QColor(51, 192, 192));
    moveOver(w.Frame1, {10, 10});
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(w.rowBackColour(i), QColor(0, 192, 192)) << i;
        EXPECT_EQ(w.rowTextColour(i), QColor(192, 255, 255)) << i;
    }
}

// The painted pixels are compared, not the stored colours, so a colour property that changes
// without repainting would fail. Point (8, 8) lies past the bevelled edges, on the row's face.
TEST_F(StudyLooks, HoverColoursAreWhatTheRowShows) {
    Form3& w = shownWithQuestion();
    moveOver(w.Option1[0], {100, 20});
    const QImage lit = w.Option1[0]->grab().toImage();
    const QImage plain = w.Option1[1]->grab().toImage();
    EXPECT_EQ(QColor(lit.pixel(8, 8)), QColor(51, 192, 192));
    EXPECT_EQ(QColor(plain.pixel(8, 8)), QColor(0, 192, 192));
}

// A picture button takes its light look on hover and keeps it while the pointer moves to the other
// button. Only a move over the background Image1 returns both to dark, and that move leaves the
// rows' colours alone.
TEST_F(StudyLooks, PictureButtonsTakeTheirLightLookUntilThePointerIsOverTheBackground) {
    Form3& w = load();
    moveOver(w.Image5, {5, 5});
    EXPECT_EQ(w.Image5->look(), w.ImageList2.name(1));
    moveOver(w.Image4, {5, 5});
    EXPECT_EQ(w.Image4->look(), w.ImageList1.name(2));
    EXPECT_EQ(w.Image5->look(), w.ImageList2.name(1));  // still light
    const QString rowsBefore = w.Option1[0]->text();
    w.setRowBackColour(0, QColor(51, 192, 192));
    moveOver(w.Image1, {400, 10});
    EXPECT_EQ(w.Image4->look(), w.ImageList1.name(1));
    EXPECT_EQ(w.Image5->look(), w.ImageList2.name(2));
    EXPECT_EQ(w.rowBackColour(0), QColor(51, 192, 192));  // the rows are not touched
}

TEST_F(StudyLooks, StartPictureRunsTheDriver) {
    Form3& w = shownWithQuestion();
    speechOn();
    // Speech from showing the first question is cleared, so only what the click causes is counted.
    fake.speech.spoken.clear();
    // Every random draw returns 0.25, which in the 40-word table makes the next question w11.
    random().fallback = 0.25;
    QTest::mouseClick(w.Image5, Qt::LeftButton, Qt::NoModifier, {30, 11});
    expectNoFailure();
    EXPECT_EQ(w.Text1->text(), QStringLiteral("w11"));
    EXPECT_EQ(spoken(), QStringList{QStringLiteral("w11")});
}

// The navigator is asked to show one other window, and the study window hides.
TEST_F(StudyLooks, ExitPictureLeavesTheWindow) {
    Form3& w = shownWithQuestion();
    QTest::mouseClick(w.Image4, Qt::LeftButton, Qt::NoModifier, {50, 11});
    expectNoFailure();
    ASSERT_EQ(fake.navigator.shown.size(), 1u);
    EXPECT_FALSE(w.isVisible());
}

// AnswerRow is tested on its own, outside Form3. isChecked is recorded inside the mouseUp handler,
// so the check must already be set when the release is reported.
TEST(AnswerRows, AClickSelectsTheRowBeforeItsReleaseIsReported) {
    QWidget frame;
    frame.resize(700, 200);
    auto* first = new drill::AnswerRow(&frame);
    first->setGeometry(40, 24, 593, 49);
    auto* second = new drill::AnswerRow(&frame);
    second->setGeometry(40, 80, 593, 49);
    std::vector<bool> selectedAtRelease;
    QObject::connect(first, &drill::AnswerRow::mouseUp,
                     [&] { selectedAtRelease.push_back(first->isChecked()); });
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));

    // Anywhere on the wide row, not only near an indicator.
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, {400, 24});
    // A second left click on a checked row leaves it checked instead of toggling it off.
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, {400, 24});  // stays selected
    // A right click still reports mouseUp but does not change the check state.
    QTest::mouseClick(first, Qt::RightButton, Qt::NoModifier, {400, 24});
    EXPECT_EQ(selectedAtRelease, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(first->isChecked());

    // Rows are not exclusive by themselves: the window keeps one selected, and deselects.
    first->setChecked(false);
    EXPECT_FALSE(first->isChecked());
    QTest::mouseClick(second, Qt::RightButton, Qt::NoModifier, {400, 24});
    EXPECT_FALSE(second->isChecked());  // only a left click selects
}

// The painted bevel is checked pixel by pixel. An unchecked row has light top and left edges with
// dark bottom and right edges, and a checked row swaps them.
TEST(AnswerRows, EdgesAreRaisedUntilTheRowIsSelected) {
    QWidget frame;
    frame.resize(700, 100);
    auto* row = new drill::AnswerRow(&frame);
    row->setGeometry(40, 24, 593, 49);
    const QColor back(0, 192, 192);
    row->setBackColour(back);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // As 8-bit pixels: the edge colours are derived at finer precision than the screen's.
    const QRgb light = back.lighter(150).rgb();
    const QRgb dark = back.darker(180).rgb();
    // The shade line: black at alpha 90 over the given colour.
    const auto shaded = [](const QColor& under) {
        // Blends black at alpha 90 over one colour component, rounded. For example, 192 gives (192
        // × 165 + 127) / 255 = 124.
        const auto mix = [](int c) { return (c * (255 - 90) + 127) / 255; };
        return QColor(mix(under.red()), mix(under.green()), mix(under.blue()));
    };
    // One step of tolerance per channel allows for rounding in the painter's blend differing from
    // the formula.
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 1 && std::abs(a.green() - b.green()) <= 1 &&
               std::abs(a.blue() - b.blue()) <= 1;
    };
    for (const bool selected : {false, true}) {
        row->setChecked(selected);
        const QImage image = row->grab().toImage();
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        const QRgb outer = selected ? dark : light;
        const QRgb inner = selected ? light : dark;
        // Whole edges, corners included: top and left in one colour, bottom and right in the
        // other, which is drawn last where they meet.
        for (int x = 0; x < right; ++x) {
            EXPECT_EQ(image.pixel(x, 0), outer) << selected << " top " << x;
            EXPECT_EQ(image.pixel(x + 1, bottom), inner) << selected << " bottom " << x;
        }
        for (int y = 0; y < bottom; ++y) {
            EXPECT_EQ(image.pixel(0, y), outer) << selected << " left " << y;
            EXPECT_EQ(image.pixel(right, y + 1), inner) << selected << " right " << y;
        }
        // The shade runs inside the lower and right edges of a raised row, inside the upper
        // and left ones of a pressed row; the face between is the row's colour.
        const QPoint shade = selected ? QPoint(1, 20) : QPoint(right - 1, 20);
        const QPoint shade2 = selected ? QPoint(300, 1) : QPoint(300, bottom - 1);
        EXPECT_TRUE(near(QColor(image.pixel(shade)), shaded(back))) << selected;
        EXPECT_TRUE(near(QColor(image.pixel(shade2)), shaded(back))) << selected;
        const QPoint face = selected ? QPoint(right - 1, 20) : QPoint(1, 20);
        EXPECT_EQ(QColor(image.pixel(face)), back) << selected;
    }
}

// Form3 keeps the rows exclusive although AnswerRow alone is not, so checking row 1 unchecks row
// 3.
TEST_F(StudyLooks, OneRowIsSelectedAtATime) {
    Form3& w = load();
    w.Option1[3]->setChecked(true);
    w.Option1[1]->setChecked(true);
    EXPECT_TRUE(w.Option1[1]->isChecked());
    EXPECT_FALSE(w.Option1[3]->isChecked());
}

/// Relative luminance of a colour and the contrast ratio of two (WCAG 2).
double luminance(const QColor& c) {
    const auto linear = [](int component) {
        const double v = component / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

// The result runs from 1 for equal colours to 21 for black against white, and the order of the
// arguments does not matter.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// The colour of a look's calligraphy: that of its opaque pixels.
QColor inkOf(const QPixmap& look) {
    const QImage image = look.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 255) {
                return image.pixelColor(x, y);
            }
        }
    }
    return {};
}

// For every look of both picture buttons, the lowest contrast between the ink and any background
// pixel under the button's rectangle must reach 2.
TEST_F(StudyLooks, BothLooksOfThePictureButtonsReadOnTheArtworkBehindThem) {
    Form3& w = load();
    const QImage background = w.Image1->picture().toImage();
    const struct {
        const char* name;
        const ui::Picture* button;
        const ui::ImageList& looks;
    } buttons[] = {{"Image5", w.Image5, w.ImageList2}, {"Image4", w.Image4, w.ImageList1}};
    for (const auto& b : buttons) {
        for (int look = 1; look <= b.looks.count(); ++look) {
            const QColor ink = inkOf(b.looks.picture(look));
            ASSERT_TRUE(ink.isValid()) << b.name << " " << look;
            // The lowest contrast of the calligraphy to any pixel of the ground it stands on.
            double lowest = 21;
            const QRect area = b.button->geometry();
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    lowest = std::min(lowest, contrast(ink, background.pixelColor(x, y)));
                }
            }
            EXPECT_GE(lowest, 2.0) << b.name << " " << b.looks.name(look).toStdString();
        }
    }
}

// One frame is composed with three level cells lit, a long gloss at 12 pt, row 4 hovered and
// Image4 in its light look. It is saved, then sampled at fixed window points.
TEST_F(StudyLooks, GrabShowsTheWindowAsDesigned) {
    Form3& w = shownWithQuestion();
    // Of the three lit cells, the checks below sample only cell 0, which must be lit, and cell 9,
    // which must not.
    w.lightCells(3);
    w.Label1->setText(QStringLiteral("您可以选择下一级进行学习"));
    // Seventy copies of one Chinese character after "n." make a gloss long enough for the smaller
    // size set next.
    w.Option1[2]->setText(QStringLiteral("n.") + QString(70, QChar(0x8BCD)));
    w.setRowFontSize(2, 12);
    w.Option1_MouseMove(4);
    w.Image4_MouseMove();  // one picture button in each look
    const QImage image = w.grab().toImage();
    ASSERT_EQ(image.size(), QSize(800, 600));
    image.save(testing_support::outputFolder(QStringLiteral("grabs")) +
               QStringLiteral("/study_window.png"));
    // Frame, rows, lit and unlit bar cells, and the background's two regions.
    EXPECT_EQ(QColor(image.pixel(70, 300)), QColor(0, 192, 192));   // frame
    EXPECT_EQ(QColor(image.pixel(112, 170)), QColor(0, 192, 192));  // row 0
    EXPECT_EQ(QColor(image.pixel(338, 547)), QColor(255, 102, 0));  // cell 0 lit
    EXPECT_NE(QColor(image.pixel(480, 547)), QColor(255, 102, 0));  // cell 9 not
    EXPECT_EQ(QColor(image.pixel(330, 584)), QColor(0, 192, 192));  // Label2
    EXPECT_LT(QColor(image.pixel(20, 20)).lightness(), 100);        // dark top
    EXPECT_GT(QColor(image.pixel(20, 540)).lightness(), 180);       // light foot
}

}  // namespace
