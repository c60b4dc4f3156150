/*
 * Carries a pick out of a modal pick list. Form_Load clears the pick and loads the list,
 * acceptPick records the code before accepting, and giveUp or any close that is not an accept
 * leaves Valid false. watchKeys makes the form filter the search box's and the list's events,
 * turning Escape, Enter and Down into giveUp and the subclass handlers.
 */
#include "PickList.h"

#include "common/Globals.h"
#include "db/Connection.h"
#include "vb/WaitCursor.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

PickList::PickList(const QString& objectName, QWidget* parent) : vb::Form(parent) {
    setObjectName(objectName);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void PickList::watchKeys(QLineEdit* searchBox, QWidget* list, OnFocus onFocus) {
    searchBox_ = searchBox;
    list_ = list;
    onFocus_ = onFocus;
    searchBox->installEventFilter(this);
    list->installEventFilter(this);
}

void PickList::Form_Load() {
    valid_ = false;
    resultCode_.clear();
    loadList();
}

void PickList::acceptPick(const QString& code) {
    // The code is stored before accept() so it is already in place when the window closes and
    // callers read ResultCode.
    resultCode_ = code;
    valid_ = true;
    accept();
}

void PickList::giveUp() {
    valid_ = false;
    reject();
}

QString PickList::upperCased(QLineEdit* box, const QString& typed) {
    const QString upper = typed.toUpper();
    if (upper != typed) {
        // setText moves the cursor to the end, so the old position is put back; text already in
        // upper case is left untouched.
        const int pos = box->cursorPosition();
        box->setText(upper);
        box->setCursorPosition(pos);
    }
    return upper;
}

db::Recordset PickList::openWaiting(const db::Statement& statement) {
    const vb::WaitCursor wait;
    return SQLConnection().open(statement);
}

bool PickList::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn && watched == searchBox_ && onFocus_ == OnFocus::SelectAll) {
        // After the focus has settled, or the click that gave it would undo the selection.
        QTimer::singleShot(0, searchBox_, [box = searchBox_] { box->selectAll(); });
        return vb::Form::eventFilter(watched, e);
    }
    if (e->type() != QEvent::KeyPress || (watched != searchBox_ && watched != list_)) return vb::Form::eventFilter(watched, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Each key handled here returns true, so the widget never sees it; any other key or event goes
    // on to the form.
    if (key == Qt::Key_Escape) {
        giveUp();
        return true;
    }
    if (watched == searchBox_ && enter) {
        searchBoxEnter();
        return true;
    }
    if (watched == searchBox_ && key == Qt::Key_Down) {
        moveIntoList();
        return true;
    }
    if (watched == list_ && enter) {
        listEnter();
        return true;
    }
    return vb::Form::eventFilter(watched, e);
}

void PickList::closeEvent(QCloseEvent* e) {
    if (result() != QDialog::Accepted) valid_ = false;
    vb::Form::closeEvent(e);
}
