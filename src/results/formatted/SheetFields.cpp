#include "SheetFields.h"

#include "components/Quenbry_Textbox.h"
#include "richtext/Rtf.h"
#include "vb/Runtime.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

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

QWidget* SheetFields::makeBox(const BoxField& field, QWidget* page) {
    QWidget* box = nullptr;
    if (field.kind == FieldKind::MultiLine) {
        auto* lines = new QPlainTextEdit(page);
        lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        lines->setTabChangesFocus(true);
        box = lines;
    } else {
        box = new QLineEdit(page);
    }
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

QString boxText(const QWidget* box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (const auto* lines = qobject_cast<const QPlainTextEdit*>(box))
        return lines->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return {};
}

void setBoxText(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->setText(text);
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
        lines->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

QString richTextOf(const SheetEditor* editor) { return editor->TextRTF(); }
void setRichText(SheetEditor* editor, const QString& stored) { editor->setTextRTF(stored); }
QString plainTextOf(const SheetEditor* editor) { return editor->Text(); }
void setPlainText(SheetEditor* editor, const QString& text) { editor->setText(text); }
QString plainTextOfStored(const QString& stored) { return richtext::toPlainText(stored); }

}  // namespace results
