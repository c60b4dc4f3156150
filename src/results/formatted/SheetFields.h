#pragma once
// The field-kind factory of the result sheets: the widget each kind of field of a sheet
// description becomes, and the two forms (rich text, plain text) in which a sheet uses its
// editors.
#include "SheetDescription.h"

#include <QString>

class QFont;
class QLabel;
class QLineEdit;
class QWidget;
namespace vb { class RichTextBox; }

namespace results {

// A rich text editor of a sheet (the interpretation, the remarks): the Quenbry editor or the
// plain rich text box, both used through their rich text (TextRTF) and plain text (Text).
using SheetEditor = vb::RichTextBox;

class SheetFields {
public:
    // A result box, Verdana 9, no length limit: one line (Text, Numeric) or several (MultiLine).
    static QWidget* makeBox(const BoxField& field, QWidget* page);
    // The caption beside a box, or a heading band: bordered, pale yellow on grey, Verdana 9.
    static QLabel* makeLabel(const QString& text, const Twips& at, QWidget* page);
    static SheetEditor* makeEditor(const EditorField& field, QWidget* parent);
};

// A font of the sheets' controls.
QFont sheetFont(const QString& family, double points, bool bold = false);

// The editor's content as the store keeps it (rich text), and back.
QString richTextOf(const SheetEditor* editor);
void setRichText(SheetEditor* editor, const QString& stored);
// The editor's plain text (clearing, the admitting diagnosis, the coded interpretations).
QString plainTextOf(const SheetEditor* editor);
void setPlainText(SheetEditor* editor, const QString& text);
// The text a stored rich text holds, for printing.
QString plainTextOfStored(const QString& stored);

// The text of a result box, line breaks as CR LF; and setting it (CR LF, CR or LF).
QString boxText(const QWidget* box);
void setBoxText(QWidget* box, const QString& text);
// The grey text an empty result box shows.
void setBoxPlaceholder(QWidget* box, const QString& text);

// The key filter of the result boxes: the key when its upper-case character is among the
// allowed characters (and backspace, when allowed); otherwise a beep and 0, which drops the key.
int FilterKey(int keyAscii, const QString& allowed, bool allowBackspace);

}  // namespace results
