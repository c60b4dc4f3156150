#pragma once
// The rich text box control: an editor of formatted text with the classic box's members.
// The windows use it in two forms: its content as one RTF text (`TextRTF`, saved and reloaded)
// and as plain text (`Text`, cleared and appended to). A rich text that was set and not edited
// since comes back from `TextRTF` exactly as it was given, whatever it holds.
#include <QTextEdit>

namespace vb {

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // The content as RTF (see richtext::read for what is kept). Setting a plain text (an old
    // row) shows it as its lines.
    QString TextRTF() const;
    void setTextRTF(const QString& rtf);

    // The content as plain text: paragraphs end with CR LF. Setting it (lines ending at CR LF,
    // CR or LF) drops all formatting.
    QString Text() const;
    void setText(const QString& text);

    // A rich text larger than richtext::kLargestShown is not laid out: the box shows a notice,
    // stays locked, and gives the text back whole (TextRTF, and its plain text through Text).
    bool TooLargeToShow() const { return m_tooLarge; }

    // Locked: the text can be selected and copied but not changed.
    bool Locked() const;
    void setLocked(bool locked);

    // The font of text typed into an empty box and of text without a size of its own.
    QString FontName() const;
    void setFontName(const QString& family);
    double FontSize() const;
    void setFontSize(double points);

    // RightMargin: the width (twips) at which lines wrap; 0 wraps at the box's width.
    int RightMargin() const;
    void setRightMargin(int twips);

    // HideSelection: the selection shows only while the box has the focus.
    bool HideSelection() const;
    void setHideSelection(bool hide);

    // The selection, in characters from the start (a paragraph end counts as one).
    int SelStart() const;
    void setSelStart(int start);      // places the caret; the selection becomes empty
    int SelLength() const;
    void setSelLength(int length);    // selects from SelStart on
    QString SelText() const;
    void setSelText(const QString& text);  // replaces the selection with plain text

    // Formatting of the selection (or of what is typed next at the caret).
    bool SelBold() const;
    void setSelBold(bool on);
    bool SelItalic() const;
    void setSelItalic(bool on);
    bool SelUnderline() const;
    void setSelUnderline(bool on);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void applyHideSelection();
    void forgetLoadedRtf();

    QString m_loadedRtf;       // the rich text last set, while the content is unchanged since
    bool m_hasLoadedRtf = false;
    bool m_loading = false;
    bool m_tooLarge = false;   // holds a text too large to show (m_loadedRtf)
    bool m_lockedBefore = false;  // whether the box was read-only before it took a text too large
    void showWhole(bool tooLarge);
    int m_rightMargin = 0;
    bool m_hideSelection = true;
};

}  // namespace vb
