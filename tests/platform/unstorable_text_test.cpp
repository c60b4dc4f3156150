// Text a box cannot store, refused before a save: the box found among the window's boxes, named by
// the caption the user reads for it, the focus put in it with its text selected.
#include "support/ScriptedDialogs.h"
#include "vb/UnstorableText.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// kHigh followed by kLow makes one whole character. Either one alone is a half, and so is the pair
// written in the other order.
const QChar kHigh(0xD83D), kLow(0xDE00);

// A window of boxes captioned every way the program captions them.
struct Window {
    // Declared first, so it is built before the boxes are made. Each box is created without a
    // parent and becomes a child of w once its layout row is added, so w deletes them all.
    QWidget w;
    // The refusal drops the mnemonic ampersand and the trailing colon, naming this box "The Last
    // Name".
    QLineEdit* formRow = new QLineEdit;       // a QFormLayout row: "&Last Name:"
    QLineEdit* gridBox = new QLineEdit;       // a label above it naming it as its buddy
    QLineEdit* readOnly = new QLineEdit;      // shown, not typed in
    QPlainTextEdit* remarks = new QPlainTextEdit;  // an accessible name, no label
    QTextEdit* findings = new QTextEdit;      // a rich-text box with a buddy label
    QLineEdit* uncaptioned = new QLineEdit;

    // Every box goes into the one form layout on w, so each of them is among the window's boxes
    // that the search walks.
    Window() {
        auto* form = new QFormLayout(&w);
        form->addRow(QStringLiteral("&Last Name:"), formRow);
        auto* grid = new QGridLayout;
        // The doubled ampersand is an escaped literal one, so the user reads, and the refusal
        // names, "Barangay & Town".
        auto* above = new QLabel(QStringLiteral("Barangay && Town"));
        above->setBuddy(gridBox);
        grid->addWidget(above, 0, 0);
        grid->addWidget(gridBox, 1, 0);
        form->addRow(grid);
        // A read-only box holding a half is never refused; the readOnly case expects no message.
        form->addRow(QStringLiteral("Hospital #"), readOnly);
        readOnly->setReadOnly(true);
        remarks->setAccessibleName(QStringLiteral("Remarks"));
        form->addRow(remarks);
        auto* findingsLabel = new QLabel(QStringLiteral("Findings"));
        findingsLabel->setBuddy(findings);
        form->addRow(findingsLabel, findings);
        form->addRow(uncaptioned);
    }
};

// Each case puts one text in one box, then checks whether the box is found, what the message says,
// and where the focus and selection end up.
TEST(UnstorableText, TheBoxHoldingHalfOfATwoPartCharacterIsFoundAndNamedByItsCaption) {
    const QString whole = QStringLiteral("REYES ") + kHigh + kLow;
    const struct {
        const char* box;
        QString text;
        const char* said;  // how the refusal begins; null when nothing is refused
    } cases[] = {
        {"formRow", QStringLiteral("DELA CRUZ") + kHigh, "The Last Name holds half"},
        {"formRow", QString(kLow) + QStringLiteral("MARIA"), "The Last Name holds half"},
        {"formRow", whole, nullptr},
        {"gridBox", QStringLiteral("SAN") + kHigh + QStringLiteral("TOS"), "The Barangay & Town holds half"},
        {"readOnly", QStringLiteral("W0050") + kHigh, nullptr},
        {"remarks", QStringLiteral("seen\n") + kLow + kHigh, "The Remarks holds half"},
        {"findings", QStringLiteral("normal ") + kHigh, "The Findings holds half"},
        {"uncaptioned", kHigh, "A box holds half"},
    };
    // A fresh Window for each case keeps an earlier case's text, focus and selection from leaking
    // into the next.
    for (const auto& c : cases) {
        // The text is traced as hex because a lone half cannot be printed readably.
        SCOPED_TRACE(std::string(c.box) + " " + c.text.toUtf8().toHex().toStdString());
        Window win;
        const std::pair<const char*, QWidget*> boxes[] = {{"formRow", win.formRow},   {"gridBox", win.gridBox},
                                                          {"readOnly", win.readOnly}, {"remarks", win.remarks},
                                                          {"findings", win.findings}, {"uncaptioned", win.uncaptioned}};
        QWidget* target = nullptr;
        for (const auto& [name, w] : boxes)
            if (QLatin1String(name) == QLatin1String(c.box)) target = w;
        ASSERT_NE(target, nullptr);
        if (auto* line = qobject_cast<QLineEdit*>(target)) line->setText(c.text);
        if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) plain->setPlainText(c.text);
        if (auto* rich = qobject_cast<QTextEdit*>(target)) rich->setPlainText(c.text);
        win.w.show();
        win.w.activateWindow();
        // The window must be active before the run, or the later focusWidget check would mean
        // nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&win.w));

        support::ScriptedDialogs dialogs;
        // When nothing is refused, the search finds no box, the refusal returns false, and no
        // dialog is shown.
        if (!c.said) {
            EXPECT_EQ(vb::boxWithLoneSurrogate(win.w), nullptr);
            EXPECT_FALSE(vb::refuseLoneSurrogate(win.w));
            EXPECT_TRUE(dialogs.messages().empty());
            continue;
        }
        EXPECT_EQ(vb::boxWithLoneSurrogate(win.w), target);
        // Scripts an OK answer to the message that begins with the expected caption wording.
        dialogs.answer(vb::vbOK, QString::fromLatin1(c.said));
        EXPECT_TRUE(vb::refuseLoneSurrogate(win.w));
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_TRUE(dialogs.lastMessage().endsWith(QStringLiteral(
            " holds half of a character that is written in two parts, which cannot be stored. Type it again without it.")));
        // Only the bits covered by 0x70 are compared with vbExclamation, so other flags in the
        // style do not matter.
        EXPECT_EQ(dialogs.shown().back().style & 0x70, vb::vbExclamation);
        EXPECT_EQ(QApplication::focusWidget(), target);
        if (auto* line = qobject_cast<QLineEdit*>(target)) {
            EXPECT_EQ(line->selectedText(), c.text);
        }
        // Only sizes are compared because QTextCursor::selectedText reports a newline as a
        // paragraph separator, so the "seen\n" text would differ in content but not in length.
        if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) {
            EXPECT_EQ(plain->textCursor().selectedText().size(), c.text.size());
        }
        if (auto* rich = qobject_cast<QTextEdit*>(target)) {
            EXPECT_EQ(rich->textCursor().selectedText().size(), c.text.size());
        }
    }
}

}  // namespace
