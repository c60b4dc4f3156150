#include "PickList.h"

#include "common/Globals.h"
#include "db/Connection.h"
#include "vb/Dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

PickList::PickList(const QString& objectName, QWidget* parent) : QDialog(parent) {
    setObjectName(objectName);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(this, &QDialog::finished, this, [this] { loaded_ = false; });
}

void PickList::watchKeys(QLineEdit* searchBox, QWidget* list, OnFocus onFocus) {
    searchBox_ = searchBox;
    list_ = list;
    onFocus_ = onFocus;
    searchBox->installEventFilter(this);
    list->installEventFilter(this);
}

bool PickList::beginShowing() {
    if (loaded_) return false;
    loaded_ = true;
    valid_ = false;
    resultCode_.clear();
    return true;
}

void PickList::acceptPick(const QString& code) {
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
        const int pos = box->cursorPosition();
        box->setText(upper);
        box->setCursorPosition(pos);
    }
    return upper;
}

void PickList::reportingErrors(const std::function<void()>& step) {
    try {
        step();
    } catch (const db::Error& err) {
        vb::MsgBox(err.message(), vb::vbExclamation);
    }
}

db::Recordset PickList::openWaiting(const db::Statement& statement) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    db::Recordset rs;
    try {
        rs = SQLConnection().open(statement);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    return rs;
}

bool PickList::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn && watched == searchBox_ && onFocus_ == OnFocus::SelectAll) {
        // After the focus has settled, or the click that gave it would undo the selection.
        QTimer::singleShot(0, searchBox_, [box = searchBox_] { box->selectAll(); });
        return QDialog::eventFilter(watched, e);
    }
    if (e->type() != QEvent::KeyPress || (watched != searchBox_ && watched != list_)) return QDialog::eventFilter(watched, e);
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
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
    return QDialog::eventFilter(watched, e);
}

void PickList::closeEvent(QCloseEvent* e) {
    if (result() != QDialog::Accepted) valid_ = false;
    QDialog::closeEvent(e);
}
