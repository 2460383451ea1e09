#pragma once

#include <QString>

class QLabel;
class QTranslator;
class QWidget;

// How the windows show texts to the learner.
namespace core {

/// A label that shows its text as it stands, never as markup: a stored text such as
/// "<i>4321</i>" is shown character for character. Every label of the windows is made here.
QLabel* plainLabel(const QString& text, QWidget* parent);

/// Loads the toolkit's own texts in simplified Chinese (a message box's button 确定, a text
/// box's context menu) from Qt's translations folder, whatever the user's locale: every text
/// of the program is simplified Chinese. Returns the translator installed in the application;
/// nullptr when the translation is missing, and the toolkit's texts stay as they are.
QTranslator* installToolkitChinese();
/// The same from another folder.
QTranslator* installToolkitChinese(const QString& folder);

}  // namespace core
