/*
 * Makes labels that show their text literally, and loads Qt's simplified Chinese translation into
 * the application.
 */
#include "core/shown_text.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QTranslator>

namespace core {

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QTranslator* installToolkitChinese() {
    return installToolkitChinese(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QTranslator* installToolkitChinese(const QString& folder) {
    // Parented to the application, so an installed translator lives as long as it; when loading or
    // installing fails it is deleted at once and nothing stays installed.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

}  // namespace core
