#pragma once
// A code box's own list button ("..."), clicked with part of a code or an unknown code in the box:
// its list opens once, nothing is said first about what was typed (the click is no leaving of the
// box), and the list closed without a pick leaves the typed text and the focus in the box.
#include "ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace support {

inline void expectListButtonOpensOnceWithNothingSaidFirst(ScriptedDialogs& dlg, QLineEdit* box, QAbstractButton* button,
                                                         std::initializer_list<const char*> typedCodes) {
    for (const char* typed : typedCodes) {
        SCOPED_TRACE(typed);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(typed));
        const size_t told = dlg.messages().size();
        int lists = 0;
        dlg.onModal([&](QWidget* list) {
            ++lists;
            list->close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(lists, 1);
        EXPECT_EQ(dlg.messages().size(), told) << "said: " << (told < dlg.messages().size() ? dlg.lastMessage().toStdString() : "");
        EXPECT_EQ(box->text(), typed);
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(box));
    }
}

// A mouse click on each save after the box's code was left by Tab and refused: the save says so
// once (the list it opens finds nothing to pick and is closed), keeps the window and the focus in
// the box. The click is no leaving of the box, so the refusal is not told twice.
inline void expectEachSaveSaysItOnce(ScriptedDialogs& dlg, QLineEdit* box, std::initializer_list<QPushButton*> saves,
                                     const QString& refusal) {
    for (QPushButton* save : saves) {
        SCOPED_TRACE(save->objectName().toStdString());
        const size_t told = dlg.messages().size();
        dlg.onModal([](QWidget* list) { list->close(); });
        dlg.answer(vb::vbOK, refusal);
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_EQ(dlg.messages().size(), told + 1);
        EXPECT_TRUE(dlg.allAnswersUsed());
        EXPECT_TRUE(box->window()->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(box));
    }
}

}  // namespace support
