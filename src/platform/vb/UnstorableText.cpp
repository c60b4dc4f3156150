/*
 * Finds the first box under a widget whose typed text holds a lone surrogate, and refuses a save
 * by naming that box. typedText reads only line, plain-text and rich-text boxes that are not
 * read-only. boxWithLoneSurrogate walks the children in creation order and tests each box's text.
 * refuseLoneSurrogate builds its message from captionOf, then brings the box forward with its text
 * selected and answers true so the caller stops the save.
 */
#include "UnstorableText.h"

#include "Surrogates.h"
#include "ShowFocus.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vb {
namespace {

// The text a box would save; empty for a box the user cannot type in.
QString typedText(const QWidget& w) {
    // QLineEdit, QPlainTextEdit and QTextEdit do not derive from one another, so any widget
    // matches at most one of these casts.
    if (const auto* e = qobject_cast<const QLineEdit*>(&w)) return e->isReadOnly() ? QString() : e->text();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(&w)) return e->isReadOnly() ? QString() : e->toPlainText();
    if (const auto* e = qobject_cast<const QTextEdit*>(&w)) return e->isReadOnly() ? QString() : e->toPlainText();
    return {};
}

void selectAllOf(QWidget& w) {
    if (auto* line = qobject_cast<QLineEdit*>(&w)) line->selectAll();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(&w)) plain->selectAll();
    if (auto* rich = qobject_cast<QTextEdit*>(&w)) rich->selectAll();
}

}  // namespace

QString captionOf(const QWidget& box) {
    QString caption = box.accessibleName();
    if (caption.isEmpty()) {
        // The search covers the whole window, not only the area, and stops at the first label
        // whose buddy is this box.
        for (const QLabel* label : box.window()->findChildren<QLabel*>())
            if (label->buddy() == &box) {
                caption = label->text();
                break;
            }
        // "&&" shows one '&'; a single '&' marks the Alt key and is not shown.
        caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
    }
    // Trimming before the chop lets "Name: " lose its colon, and the final trim turns "Name :"
    // into "Name".
    caption = caption.trimmed();
    if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
    return caption.trimmed();
}

QWidget* boxWithLoneSurrogate(const QWidget& area) {
    // findChildren is recursive, so boxes inside nested frames and tabs are checked too.
    for (QWidget* w : area.findChildren<QWidget*>())
        if (platform::hasLoneSurrogate(typedText(*w))) return w;
    return nullptr;
}

bool refuseLoneSurrogate(const QWidget& area, int icon, const QString& title) {
    QWidget* box = boxWithLoneSurrogate(area);
    if (!box) return false;
    const QString caption = captionOf(*box);
    // Example: the caption "Last Name" gives "The Last Name holds half…", and an empty caption
    // gives "A box holds half…".
    MsgBox((caption.isEmpty() ? QStringLiteral("A box") : QStringLiteral("The ") + caption) +
               QStringLiteral(" holds half of a character that is written in two parts, which cannot be stored. "
                              "Type it again without it."),
           icon, title);
    showAndFocus(box);
    // The whole text is selected so the user can type straight over it.
    selectAllOf(*box);
    return true;
}

}  // namespace vb
