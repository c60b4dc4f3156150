/*
 * Wraps a text editor with the classic rich text box's members, and keeps a loaded RTF text word
 * for word until the user edits it. setTextRTF reads the RTF through richtext::read, or shows a
 * notice when the text is too large, and stores the original in m_loadedRtf. TextRTF returns that
 * string while m_hasLoadedRtf holds, and otherwise writes the document afresh. The contentsChanged
 * handler discards the stored text and leaves the too-large state on any edit, but m_loading
 * silences it while setTextRTF fills the document. showWhole and the Locked members share
 * m_lockedBefore, so the caller's read-only choice survives a too-large text, and pastes pass
 * through RTF so only savable formatting enters.
 */
#include "richtext/RichTextBox.h"

#include "richtext/Rtf.h"
#include "vb/Runtime.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace vb {

namespace {

// Clipboard formats taken as RTF, in the order insertFromMimeData tries them; the first one
// present wins.
const QStringList& rtfMimeTypes() {
    static const QStringList types = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                      QStringLiteral("text/richtext")};
    return types;
}

// Paragraph and line ends of an editor's plain text as the classic box wrote them.
QString withCrLf(QString text) {
    // Both Unicode separators become LF first, so the last replace turns every break into exactly
    // one CR LF: "a", U+2029, "b", LF, "c" gives "a\r\nb\r\nc".
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text.replace(u'\n', QLatin1String("\r\n"));
}

}  // namespace

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setTabChangesFocus(true);
    // Any edit not made by setTextRTF drops the stored RTF, so TextRTF writes the edited document,
    // and leaves the too-large state, restoring the earlier read-only setting.
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (m_loading) return;
        forgetLoadedRtf();
        showWhole(false);
    });
    // Applied once here so the inactive highlight follows the default m_hideSelection of true from
    // the start.
    applyHideSelection();
}

QString RichTextBox::TextRTF() const {
    // While unedited the text comes back exactly as given, so formatting the reader drops still
    // survives a save and reload.
    return m_hasLoadedRtf ? m_loadedRtf : richtext::write(*document());
}

void RichTextBox::setTextRTF(const QString& rtf) {
    // m_loading keeps the change handler from clearing m_loadedRtf and the too-large state while
    // the document is being filled; undo is off so the load itself cannot be undone.
    m_loading = true;
    document()->setUndoRedoEnabled(false);
    const bool tooLarge = richtext::tooLargeToShow(rtf);
    if (tooLarge) document()->setPlainText(richtext::tooLargeNotice(rtf.size()));
    else richtext::read(rtf, *document());
    document()->setUndoRedoEnabled(true);
    m_loading = false;
    showWhole(tooLarge);
    // Stored after the document is filled, so TextRTF returns this exact text and Text can derive
    // plain text from it while the document holds only the notice.
    m_loadedRtf = rtf;
    m_hasLoadedRtf = true;
    moveCursor(QTextCursor::Start);
}

QString RichTextBox::Text() const {
    // A too-large text is converted from the stored RTF, because the document holds only the
    // notice.
    return withCrLf(m_tooLarge ? richtext::toPlainText(m_loadedRtf) : document()->toPlainText());
}

void RichTextBox::setText(const QString& text) {
    // Leaving the too-large state first restores the caller's read-only setting before the new
    // text replaces the notice.
    showWhole(false);
    setPlainText(text);  // CR LF, CR and LF each end a paragraph
    // Cleared here as well as through the change handler, so TextRTF afterwards writes the new
    // plain text from the document.
    forgetLoadedRtf();
}

// While the box holds a text too large to show it is read-only; afterwards it is as it was.
void RichTextBox::showWhole(bool tooLarge) {
    // Only a change of state acts, so m_lockedBefore is captured once on entry and is never
    // overwritten by the forced read-only.
    if (tooLarge == m_tooLarge) return;
    if (tooLarge) m_lockedBefore = isReadOnly();
    m_tooLarge = tooLarge;
    // Example: an editable box (m_lockedBefore false) turns read-only on a too-large text and
    // editable again when it leaves that state.
    setReadOnly(tooLarge || m_lockedBefore);
}

// While too large, reports and records the caller's wish rather than the forced read-only, so
// setLocked(false) only takes effect once the text is replaced.
bool RichTextBox::Locked() const { return m_tooLarge ? m_lockedBefore : isReadOnly(); }
void RichTextBox::setLocked(bool locked) {
    if (m_tooLarge) m_lockedBefore = locked;
    else setReadOnly(locked);
}

QString RichTextBox::FontName() const { return font().family(); }

void RichTextBox::setFontName(const QString& family) {
    QFont f = font();
    f.setFamily(family);
    setFont(f);
}

double RichTextBox::FontSize() const { return font().pointSizeF(); }

void RichTextBox::setFontSize(double points) {
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
}

int RichTextBox::RightMargin() const { return m_rightMargin; }

void RichTextBox::setRightMargin(int twips) {
    // Negative widths count as 0, which wraps at the widget's width.
    m_rightMargin = std::max(twips, 0);
    if (m_rightMargin > 0) {
        setLineWrapMode(QTextEdit::FixedPixelWidth);
        // In FixedPixelWidth mode the editor takes this value as a width in pixels.
        setLineWrapColumnOrWidth(vb::twips(m_rightMargin));
    } else {
        setLineWrapMode(QTextEdit::WidgetWidth);
    }
}

bool RichTextBox::HideSelection() const { return m_hideSelection; }

void RichTextBox::setHideSelection(bool hide) {
    m_hideSelection = hide;
    applyHideSelection();
}

void RichTextBox::applyHideSelection() {
    QPalette p = palette();
    if (m_hideSelection) {
        // Hiding paints the inactive selection in the base and text colours so it vanishes without
        // focus; otherwise the inactive group copies the active colours so it looks the same.
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Inactive, QPalette::Base));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Inactive, QPalette::Text));
    } else {
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    }
    setPalette(p);
}

int RichTextBox::SelStart() const { return textCursor().selectionStart(); }

void RichTextBox::setSelStart(int start) {
    QTextCursor c = textCursor();
    // characterCount includes the document's final paragraph mark, so the last caret position is
    // characterCount() - 1; in an empty box every value clamps to 0.
    c.setPosition(std::clamp(start, 0, document()->characterCount() - 1));
    setTextCursor(c);
}

int RichTextBox::SelLength() const {
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::setSelLength(int length) {
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    // Anchors at the current selection start and extends by length, clamped to the end; a negative
    // length gives an empty selection. Example: start 3, length 10, six characters (characterCount
    // 7) selects 3 to 6.
    c.setPosition(std::clamp(start + std::max(length, 0), 0, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

// selectedText reports paragraph breaks as U+2029, which withCrLf turns into CR LF.
QString RichTextBox::SelText() const { return withCrLf(textCursor().selectedText()); }

void RichTextBox::setSelText(const QString& text) {
    QTextCursor c = textCursor();
    c.insertText(text);
    setTextCursor(c);
}

// Any weight from DemiBold up counts as bold, the same test write uses for \b.
bool RichTextBox::SelBold() const { return currentCharFormat().fontWeight() >= QFont::DemiBold; }
bool RichTextBox::SelItalic() const { return currentCharFormat().fontItalic(); }
bool RichTextBox::SelUnderline() const { return currentCharFormat().fontUnderline(); }

void RichTextBox::setSelBold(bool on) {
    // Only the one property is set on an empty format, so the merge leaves the selection's other
    // properties alone; with no selection it applies to text typed next.
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeCurrentCharFormat(f);
}

void RichTextBox::setSelItalic(bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeCurrentCharFormat(f);
}

void RichTextBox::setSelUnderline(bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeCurrentCharFormat(f);
}

void RichTextBox::keyPressEvent(QKeyEvent* e) {
    // Ctrl+B, Ctrl+I and Ctrl+U toggle the formatting of the selection, as in the classic box.
    if (!isReadOnly() && e->modifiers() == Qt::ControlModifier) {
        // Only Ctrl with no other modifier matches, and a read-only box passes these keys on to
        // the editor.
        switch (e->key()) {
        case Qt::Key_B: setSelBold(!SelBold()); return;
        case Qt::Key_I: setSelItalic(!SelItalic()); return;
        case Qt::Key_U: setSelUnderline(!SelUnderline()); return;
        default: break;
        }
    }
    QTextEdit::keyPressEvent(e);
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
    for (const QString& type : rtfMimeTypes()) {
        if (source->hasFormat(type)) return true;
    }
    // With no RTF format present the base editor decides.
    return QTextEdit::canInsertFromMimeData(source);
}

// Pasted and dropped text keeps only the formatting the box can save (see richtext::write), so
// what the user sees is what is stored.
void RichTextBox::insertFromMimeData(const QMimeData* source) {
    QString rtf;
    for (const QString& type : rtfMimeTypes()) {
        if (source->hasFormat(type)) {
            // The bytes are widened one to one as Latin-1; the reader decodes RTF escapes itself.
            rtf = QString::fromLatin1(source->data(type));
            break;
        }
    }
    // HTML goes through a scratch document and write, so it then passes the same reader and loses
    // whatever formatting write cannot save.
    if (rtf.isEmpty() && acceptRichText() && source->hasHtml()) {
        QTextDocument html;
        html.setDefaultFont(font());
        html.setHtml(source->html());
        rtf = richtext::write(html);
    }
    QTextCursor c = textCursor();
    // An empty string or non-RTF data fails isRtf and falls to the plain-text branch.
    if (richtext::isRtf(rtf)) {
        QTextDocument pasted;
        // The box's font is the scratch document's default, so runs without their own size take
        // the box's size once inserted at the caret.
        pasted.setDefaultFont(font());
        richtext::read(rtf, pasted);
        c.insertFragment(QTextDocumentFragment(&pasted));
    } else if (source->hasText()) {
        c.insertText(source->text());
    }
    setTextCursor(c);
    ensureCursorVisible();
}

// Called on every user edit and by setText; afterwards TextRTF writes from the document.
void RichTextBox::forgetLoadedRtf() {
    m_loadedRtf.clear();
    m_hasLoadedRtf = false;
}

}  // namespace vb
