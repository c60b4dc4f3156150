// The rich text editors as the result windows use them: rich text saved and reloaded, plain text
// cleared and appended to, formatting typed with the keyboard, locking.
#include "Describe.h"
#include "components/Quenbry_Textbox.h"
#include "richtext/Rtf.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

using richtext_test::describe;

namespace {

// Types a text as key presses, as a user would (also characters that have no key of their own).
void type(QWidget* w, const QString& text) {
    // Each character goes out as one key press whose key code is Key_unknown and whose text is the
    // character, so the editor inserts it from the event's text; no release event is sent.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

const QString Stored = QStringLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs20 Uterus: \\b\\cf1 anteverted\\b0\\cf0 , the patient\\'27s \\i first\\i0 .\\par\r\n"
    "Se\\u241?or \\{ok\\}\\par\r\n}");

// Until the text is edited, TextRTF returns exactly the string given to setTextRTF. After an edit,
// the RTF is written again from the document, and it must read back with the same text and
// formatting.
TEST(RichTextEditor, StoredRichTextComesBackUnchangedUntilEdited) {
    Quenbry::Textbox editor;
    // The cases are well-formed RTF, a plain text row, RTF cut off inside a group, and the empty
    // string; each must come back character for character.
    for (const QString& stored : {Stored, QStringLiteral("an old row in plain text"), QStringLiteral("{\\rtf1 broken {"),
                                  QString()}) {
        editor.setTextRTF(stored);
        EXPECT_EQ(editor.TextRTF(), stored);
    }

    editor.setTextRTF(Stored);
    EXPECT_EQ(editor.Text(), QStringLiteral("Uterus: anteverted, the patient's first.\r\nSe\u00f1or {ok}"));
    editor.setFocus();
    editor.moveCursor(QTextCursor::End);
    // Typing at the end is an edit, so the next TextRTF is written from the document rather than
    // returned as stored.
    QTest::keyClicks(&editor, QStringLiteral(" Normal."));
    const QString saved = editor.TextRTF();
    EXPECT_NE(saved, Stored);

    Quenbry::Textbox reloaded;
    reloaded.setTextRTF(saved);
    EXPECT_EQ(reloaded.Text(), QStringLiteral("Uterus: anteverted, the patient's first.\r\nSe\u00f1or {ok} Normal."));
    // The reloaded document must match the edited one run for run, not only in its plain text.
    EXPECT_EQ(describe(*reloaded.document()), describe(*editor.document()));
}

TEST(RichTextEditor, FormattingTypedWithTheKeyboardIsSavedAndReloaded) {
    Quenbry::Textbox editor;
    editor.show();
    editor.setFocus();
    QTest::keyClicks(&editor, QStringLiteral("Fetus "));
    QTest::keyClick(&editor, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(&editor, QStringLiteral("alive"));
    QTest::keyClick(&editor, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_U, Qt::ControlModifier);
    QTest::keyClicks(&editor, QStringLiteral(" cephalic"));
    // The new paragraph keeps italics and underline. Ctrl+U then turns underline off, so the
    // second line is "[i 10]".
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClick(&editor, Qt::Key_U, Qt::ControlModifier);
    // type() sends the accented letter, the backslash and the braces, which RTF must escape when
    // the text is saved.
    type(&editor, QStringLiteral("it's \u00e9 \\ {1}"));

    Quenbry::Textbox reloaded;
    reloaded.setTextRTF(editor.TextRTF());
    EXPECT_EQ(describe(*reloaded.document()),
              QStringLiteral("[ 10]Fetus [b 10]alive[iu 10] cephalic\n[i 10]it's \u00e9 \\ {1}\n"));
    // Saving a reloaded text gives the same RTF, so opening and saving a result without changes
    // changes nothing.
    EXPECT_EQ(reloaded.TextRTF(), editor.TextRTF());
}

TEST(RichTextEditor, PlainTextIsClearedAndAppendedToWithCarriageReturns) {
    // The coded-interpretation append: current plain text, a carriage return, the new text.
    struct Case {
        QString before, appended, after;
    };
    // The first case shows that an empty text still gets the carriage return, so the result starts
    // with a paragraph break. The third shows that a bare \n in the appended text also comes back
    // as \r\n.
    const Case cases[] = {
        {QString(), QStringLiteral("Normal study."), QStringLiteral("\r\nNormal study.")},
        {QStringLiteral("Single live fetus."), QStringLiteral("Normal study."),
         QStringLiteral("Single live fetus.\r\nNormal study.")},
        {QStringLiteral("a\r\nb"), QStringLiteral("c\nd"), QStringLiteral("a\r\nb\r\nc\r\nd")},
    };
    for (const Case& c : cases) {
        Quenbry::Textbox editor;
        // Starting from rich text checks that setText replaces the formatted content instead of
        // adding to it.
        editor.setTextRTF(Stored);
        editor.setText(c.before);
        // A lone \r is appended, but Text() reports every paragraph break as \r\n. So "Single live
        // fetus." + \r + "Normal study." reads back with \r\n between them.
        editor.setText(editor.Text() + u'\r' + c.appended);
        EXPECT_EQ(editor.Text(), c.after);
        // The saved RTF, read back as plain text, separates paragraphs with \n, so the expected
        // text has each \r\n replaced by \n.
        EXPECT_EQ(richtext::toPlainText(editor.TextRTF()), QString(c.after).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    }

    Quenbry::Textbox editor;
    editor.setTextRTF(Stored);
    editor.setText(QString());
    EXPECT_EQ(editor.Text(), QString());
    EXPECT_FALSE(editor.TextRTF().contains(QLatin1String("\\b")));  // clearing drops the formatting too
}

TEST(RichTextEditor, LockedBoxTakesNoTypingButKeepsItsText) {
    vb::RichTextBox box;
    box.setText(QStringLiteral("verified"));
    // Each of the edits below must fail while the box is locked: typing at the end, Ctrl+B on a
    // full selection, and Delete.
    box.setLocked(true);
    EXPECT_TRUE(box.Locked());
    box.setFocus();
    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, QStringLiteral(" changed"));
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.Text(), QStringLiteral("verified"));
    EXPECT_FALSE(box.SelBold());

    // Once unlocked, the selection from selectAll still covers "verified", so typing "new"
    // replaces the whole text.
    box.setLocked(false);
    QTest::keyClicks(&box, QStringLiteral("new"));
    EXPECT_EQ(box.Text(), QStringLiteral("new"));
}

TEST(RichTextEditor, SelectionMembersWorkInCharacters) {
    vb::RichTextBox box;
    // Positions count the paragraph end as one character, although Text() shows it as two: a=0,
    // b=1, c=2, the end=3, d=4.
    box.setText(QStringLiteral("abc\r\ndef"));
    box.setSelStart(2);
    box.setSelLength(3);  // "c", the paragraph end, "d"
    EXPECT_EQ(box.SelStart(), 2);
    EXPECT_EQ(box.SelLength(), 3);
    // SelText spells the selected paragraph end as \r\n, like Text().
    EXPECT_EQ(box.SelText(), QStringLiteral("c\r\nd"));

    box.setSelBold(true);
    // Replacing "c", the paragraph end and "d" with "XY" gives "ab" + "XY" + "ef". The cursor ends
    // after the insert at 2+2=4, with nothing selected.
    box.setSelText(QStringLiteral("XY"));
    EXPECT_EQ(box.Text(), QStringLiteral("abXYef"));
    EXPECT_EQ(box.SelStart(), 4);
    EXPECT_EQ(box.SelLength(), 0);

    // Out-of-range values are clamped, never an error.
    box.setSelStart(-5);
    EXPECT_EQ(box.SelStart(), 0);
    box.setSelLength(1000);
    // The text now has 6 characters, so from the start a length of 1000 is cut to 6, and a start
    // of 1000 is cut to the end, 6.
    EXPECT_EQ(box.SelLength(), 6);
    box.setSelStart(1000);
    EXPECT_EQ(box.SelStart(), 6);
}

TEST(RichTextEditor, FormattingWithoutSelectionAppliesToWhatIsTypedNext) {
    vb::RichTextBox box;
    box.setText(QStringLiteral("plain"));
    box.moveCursor(QTextCursor::End);
    // With no selection, the italic format applies at the cursor, so only text typed after this
    // point is italic.
    box.setSelItalic(true);
    EXPECT_TRUE(box.SelItalic());
    QTest::keyClicks(&box, QStringLiteral(" slanted"));
    // The widget font sets the document's default, so runs with no size of their own read as 10
    // points in describe.
    box.setFont(QFont(QStringLiteral("Arial"), 10));
    EXPECT_EQ(describe(*box.document()), QStringLiteral("[ 10]plain[i 10] slanted\n"));
}

TEST(RichTextEditor, SettingsOfTheEditorsAndBoxes) {
    Quenbry::Textbox editor;
    EXPECT_DOUBLE_EQ(editor.FontSize(), 9.75);
    EXPECT_TRUE(editor.HideSelection());
    editor.setRightMargin(8760);
    EXPECT_EQ(editor.RightMargin(), 8760);
    EXPECT_EQ(editor.lineWrapMode(), QTextEdit::FixedPixelWidth);
    // A right margin in twips becomes a fixed wrap width in pixels at 15 twips a pixel: 8760 / 15
    // = 584.
    EXPECT_EQ(editor.lineWrapColumnOrWidth(), 584);  // 8760 twips at 15 a pixel
    editor.setRightMargin(0);
    // A margin of 0 gives up the fixed width and wraps at the widget's edge.
    EXPECT_EQ(editor.lineWrapMode(), QTextEdit::WidgetWidth);

    // Without the focus, a hidden selection draws like unselected text.
    EXPECT_EQ(editor.palette().color(QPalette::Inactive, QPalette::Highlight),
              editor.palette().color(QPalette::Inactive, QPalette::Base));
    // Turning HideSelection off gives the inactive highlight the active highlight colour again.
    editor.setHideSelection(false);
    EXPECT_EQ(editor.palette().color(QPalette::Inactive, QPalette::Highlight),
              editor.palette().color(QPalette::Active, QPalette::Highlight));

    vb::RichTextBox remarks;
    remarks.setFontName(QStringLiteral("Courier New"));
    remarks.setFontSize(9);
    EXPECT_EQ(remarks.FontName(), QStringLiteral("Courier New"));
    EXPECT_DOUBLE_EQ(remarks.FontSize(), 9);
    remarks.setText(QStringLiteral("x"));
    EXPECT_TRUE(remarks.TextRTF().contains(QLatin1String("Courier New;")));
    // RTF gives sizes in half-points, so 9 points is written as \fs18.
    EXPECT_TRUE(remarks.TextRTF().contains(QLatin1String("\\fs18 ")));
}

TEST(RichTextEditor, PastedTextKeepsOnlyWhatCanBeSaved) {
    vb::RichTextBox box;
    box.setFont(QFont(QStringLiteral("Arial"), 10));
    box.setText(QStringLiteral("Seen: "));
    box.moveCursor(QTextCursor::End);

    auto* html = new QMimeData;  // the clipboard takes it
    // The HTML carries a colour, an image and a table. Only text, the bold run and the table's
    // cell text must remain after pasting.
    html->setHtml(QStringLiteral("<p><b style='color:red'>gallstones</b> <img src='x.png'>"
                                 "<table><tr><td>3</td><td>mm</td></tr></table></p>"));
    html->setText(QStringLiteral("gallstones 3 mm"));
    QApplication::clipboard()->setMimeData(html);
    box.paste();

    const QString text = box.Text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Seen: gallstones"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u'3') && text.contains(QStringLiteral("mm")));
    // The image must not remain as an object placeholder character in the text.
    EXPECT_FALSE(text.contains(QChar::ObjectReplacementCharacter));
    // What shows is what is saved: the document and its saved form read the same.
    QTextDocument saved;
    // The same default font makes runs without a size read as the same number of points in both
    // documents.
    saved.setDefaultFont(box.document()->defaultFont());
    richtext::read(box.TextRTF(), saved);
    EXPECT_EQ(describe(saved), describe(*box.document()));
    // The bold of the pasted HTML survives saving. Its colour does not show in describe either
    // way.
    EXPECT_TRUE(describe(saved).contains(QStringLiteral("[b 10]gallstones")));

    auto* rtf = new QMimeData;
    // RTF on the clipboard is pasted through its text/rtf format, keeping the italics of its
    // group.
    rtf->setData(QStringLiteral("text/rtf"), QByteArray("{\\rtf1 {\\i and sludge}}"));
    QApplication::clipboard()->setMimeData(rtf);
    box.moveCursor(QTextCursor::End);
    box.paste();
    EXPECT_TRUE(box.Text().endsWith(QStringLiteral("and sludge")));
    EXPECT_TRUE(describe(*box.document()).endsWith(QStringLiteral("[i 10]and sludge\n")));
}


// A rich text past the size an editor lays out: many formatting runs in one paragraph.
QString manyRuns(int runs) {
    // Runs alternate between an italic "x" group and a bold "w" group, so each character is a run
    // of its own. 40000 runs give 40000 characters of text.
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    for (int i = 0; i < runs; ++i) rtf += (i % 2 ? QStringLiteral("{\\b w}") : QStringLiteral("{\\i x}"));
    return rtf + QStringLiteral("\\par}");
}

TEST(RichTextEditor, ATextTooLargeToShowIsNoticedLockedAndKeptWhole) {
    const QString huge = manyRuns(40000);
    // ASSERT stops the test here if the input would not count as too large, since every check
    // below depends on it.
    ASSERT_TRUE(richtext::tooLargeToShow(huge));
    Quenbry::Textbox editor;
    editor.setTextRTF(huge);
    EXPECT_TRUE(editor.TooLargeToShow());
    EXPECT_TRUE(editor.isReadOnly());
    // Instead of the text, the editor shows a notice built from the RTF's length.
    EXPECT_EQ(editor.toPlainText(), richtext::tooLargeNotice(huge.size()));
    EXPECT_EQ(editor.TextRTF(), huge);                                   // saved back whole
    EXPECT_EQ(editor.Text().size(), 40000);                              // its own text, not the notice
    editor.setFocus();
    // The editor is read-only, so the keys change nothing and the stored RTF is still returned as
    // it was.
    QTest::keyClicks(&editor, "typed");                                  // nothing typed reaches it
    EXPECT_EQ(editor.TextRTF(), huge);
    // Cleared for the next patient: an editable box again.
    editor.setText(QString());
    EXPECT_FALSE(editor.TooLargeToShow());
    EXPECT_FALSE(editor.isReadOnly());
    // A box locked before keeps its lock through a text too large.
    editor.setLocked(true);
    // The lock set before the too-large text must still hold once a normal text replaces it.
    editor.setTextRTF(huge);
    editor.setTextRTF(Stored);
    EXPECT_TRUE(editor.Locked());
    EXPECT_FALSE(editor.TooLargeToShow());
}

}  // namespace
