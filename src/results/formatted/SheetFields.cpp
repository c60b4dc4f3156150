/*
 * Turns the fields of a sheet description into Qt widgets and reads and writes their text. Boxes
 * and labels are placed from twips through place(), which widens every horizontal measure by one
 * shared scale and leaves vertical ones as they are. Editors are made as one of two rich text
 * controls, both handled as SheetEditor. The box text helpers act on the widget's actual class, so
 * a widget that is neither a QLineEdit nor a QPlainTextEdit reads as empty and ignores writes.
 */
#include "SheetFields.h"

#include "components/Quenbry_Textbox.h"
#include "richtext/Rtf.h"
#include "vb/Runtime.h"

#include <QFontMetrics>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace results {

namespace {

const quint32 kCaptionBack = 0x00808080;  // grey
const quint32 kCaptionFore = 0x00C0FFFF;  // pale yellow

QFont verdana9() { return sheetFont(QStringLiteral("Verdana"), 9); }

// The pages were drawn in twips for a narrower font than the boxes show: across, every place is
// widened by as much as a date ("00/00/0000") needs to show whole in the narrowest date box of the
// sheets (the LMP box, 765 twips). Down, the twips stand.
double acrossScale() {
    // The scale is computed once on first use and then shared by every placement. It never drops
    // below 1, so places are only ever widened.
    static const double scale = [] {
        const QFontMetrics metrics(verdana9());
        const int needed = metrics.horizontalAdvance(QStringLiteral("00/00/0000")) + 12;  // frame and margins
        return std::max(1.0, double(needed) / double(vb::twips(765)));
    }();
    return scale;
}

void place(QWidget* w, const Twips& at) {
    // Left and width get the same scale, so boxes keep their order and gaps across the page. The
    // left is truncated and the width rounded to nearest.
    w->setGeometry(int(vb::twips(at.left) * acrossScale()), vb::twips(at.top), int(vb::twips(at.width) * acrossScale() + 0.5),
                   vb::twips(at.height));
}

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
        // The scroll bar shows even on an empty box. Tab moves the focus instead of inserting a
        // tab, as in the one-line boxes.
        lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        lines->setTabChangesFocus(true);
        box = lines;
    } else {
        // Every kind but MultiLine becomes a QLineEdit, and no validator is set here, so nothing
        // in this function restricts Numeric input.
        box = new QLineEdit(page);
    }
    // The index is carried in the objectName, so box 7 is named "txtResult7".
    box->setObjectName(QStringLiteral("txtResult%1").arg(field.index));
    box->setFont(verdana9());
    // The accessible name prefers the print caption, so a weeks box reads "BPD Weeks" rather than
    // " Weeks".
    box->setAccessibleName(field.printCaption.isEmpty() ? field.caption.trimmed() : field.printCaption);
    place(box, field.box);
    return box;
}

QLabel* SheetFields::makeLabel(const QString& text, const Twips& at, QWidget* page) {
    auto* label = new QLabel(text, page);
    label->setFont(verdana9());
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    vb::setBackColor(label, vb::color(kCaptionBack));
    vb::setForeColor(label, vb::color(kCaptionFore));
    place(label, at);
    return label;
}

SheetEditor* SheetFields::makeEditor(const EditorField& field, QWidget* parent) {
    SheetEditor* editor = nullptr;
    if (field.kind == EditorKind::RichEditor) {
        editor = new Quenbry::Textbox(parent);
    } else {
        editor = new vb::RichTextBox(parent);
        // Only the plain rich text box gets an explicit 9.75-point size.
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
    // CR LF is turned into LF before any lone CR is, so "a\r\nb" gives one break, not two, and
    // text read by boxText() round-trips.
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->setText(text);
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
        lines->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void setBoxPlaceholder(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->setPlaceholderText(text);
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) lines->setPlaceholderText(text);
}

// These thin wrappers pass straight through to the editor, which must not be null.
QString richTextOf(const SheetEditor* editor) { return editor->TextRTF(); }
void setRichText(SheetEditor* editor, const QString& stored) { editor->setTextRTF(stored); }
QString plainTextOf(const SheetEditor* editor) { return editor->Text(); }
void setPlainText(SheetEditor* editor, const QString& text) { editor->setText(text); }
// Whole, whatever its size: a print lays a long text out in parts.
QString plainTextOfStored(const QString& stored) { return richtext::toPlainText(stored); }

}  // namespace results
