#pragma once
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace support {

// The child control of this objectName; fails the test when there is none.
template <class T = QWidget>
T* find(QObject* root, const QString& name) {
    T* w = root->findChild<T*>(name);
    if (!w) ADD_FAILURE() << "no control named " << name.toStdString() << " of the wanted kind";
    return w;
}

// Types into a control as a user would: focus, then key by key.
inline void typeInto(QWidget* w, const QString& text) {
    w->setFocus();
    QTest::keyClicks(w, text);
}

inline void pressKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(w, key, mods);
}

}  // namespace support
