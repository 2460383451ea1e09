// The program's message boxes and the toolkit's own texts as the learner reads them.
#include "core/shown_text.h"
#include "core/real_services.h"
#include "tests/support/folders.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

/// What a message box showed: its button's caption and its text as drawn in its label.
struct SeenBox {
    QString button;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
};

/// Shows a message through the program's boxes and reads the box the learner meets.
SeenBox seenBox(const QString& message) {
    SeenBox seen;
    const std::function<void()> look = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            QTimer::singleShot(0, look);
            return;
        }
        seen.button = box->button(QMessageBox::Ok)->text();
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        seen.text = label->text();
        seen.format = label->textFormat();
        box->grab().save(testing_support::outputFolder(QStringLiteral("grabs")) +
                         QStringLiteral("/message_box.png"));
        box->button(QMessageBox::Ok)->click();
    };
    QTimer::singleShot(0, look);
    core::BoxMessages().inform(message);
    return seen;
}

TEST(ShownText, MessageBoxesReadInChineseAndShowTheirTextAsItStands) {
    const std::unique_ptr<QTranslator> chinese(core::installToolkitChinese());
    ASSERT_NE(chinese, nullptr) << "Qt's simplified-Chinese translation is not installed";
    const QString message = QStringLiteral("无法打开 <b>fallible.dic</b>");
    const SeenBox seen = seenBox(message);
    EXPECT_EQ(seen.button, QStringLiteral("确定"));
    EXPECT_EQ(seen.text, message);
    EXPECT_EQ(seen.format, Qt::PlainText);
    // A text box's context menu is Chinese too.
    QLineEdit box;
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    const QString first = menu->actions().constFirst()->text();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.front().script(), QChar::Script_Han) << first.toStdString();
}

TEST(ShownText, WithoutTheTranslationTheToolkitKeepsItsOwnTexts) {
    QTemporaryDir empty;
    EXPECT_EQ(core::installToolkitChinese(empty.path()), nullptr);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("OK"));
}

}  // namespace
