#include "SheetFields.h"

#include "components/Quenbry_Textbox.h"
#include "richtext/Rtf.h"
#include "vb/Runtime.h"

#include <QLabel>
#include <QLineEdit>

namespace results {

namespace {

const quint32 kCaptionBack = 0x00808080;  // grey
const quint32 kCaptionFore = 0x00C0FFFF;  // pale yellow

QFont verdana9() { return sheetFont(QStringLiteral("Verdana"), 9); }

}  // namespace

QFont sheetFont(const QString& family, double points, bool bold) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QLineEdit* SheetFields::makeBox(const BoxField& field, QWidget* page) {
    auto* box = new QLineEdit(page);
    box->setObjectName(QStringLiteral("txtResult%1").arg(field.index));
    box->setFont(verdana9());
    box->setAccessibleName(field.printCaption.isEmpty() ? field.caption.trimmed() : field.printCaption);
    vb::placeTwips(box, field.box.left, field.box.top, field.box.width, field.box.height);
    return box;
}

QLabel* SheetFields::makeLabel(const QString& text, const Twips& at, QWidget* page) {
    auto* label = new QLabel(text, page);
    label->setFont(verdana9());
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    vb::setBackColor(label, vb::color(kCaptionBack));
    vb::setForeColor(label, vb::color(kCaptionFore));
    vb::placeTwips(label, at.left, at.top, at.width, at.height);
    return label;
}

SheetEditor* SheetFields::makeEditor(const EditorField& field, QWidget* parent) {
    SheetEditor* editor = nullptr;
    if (field.kind == EditorKind::RichEditor) {
        editor = new Quenbry::Textbox(parent);
    } else {
        editor = new vb::RichTextBox(parent);
        editor->setFontSize(9.75);
    }
    editor->setObjectName(field.name);
    return editor;
}

QString richTextOf(const SheetEditor* editor) { return editor->TextRTF(); }
void setRichText(SheetEditor* editor, const QString& stored) { editor->setTextRTF(stored); }
QString plainTextOf(const SheetEditor* editor) { return editor->Text(); }
void setPlainText(SheetEditor* editor, const QString& text) { editor->setText(text); }
QString plainTextOfStored(const QString& stored) { return richtext::toPlainText(stored); }

}  // namespace results
