#pragma once
// A window's Tab chain as the keyboard walks it, and its controls in reading order (frame by
// frame: top to bottom, each line left to right), to hold one against the other.
#include <QAbstractButton>
#include <QLineEdit>
#include <QList>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>

namespace support {

// A control the keyboard can reach by Tab now (locked boxes are passed by).
inline bool tabStop(const QWidget* w, const QWidget* window) {
    if (const auto* box = qobject_cast<const QLineEdit*>(w); box && box->isReadOnly()) return false;
    return w != window && w->window() == window && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
           w->isVisibleTo(window) && w->isEnabled();
}

// The Tab chain from the window's first stop, each stop once.
inline QList<QWidget*> tabChain(QWidget* window) {
    QList<QWidget*> chain;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (tabStop(w, window) && !chain.contains(w)) chain << w;
    return chain;
}

namespace detail {

inline void readingOrder(QWidget* container, QWidget* window, QList<QWidget*>& out) {
    QList<QWidget*> children;
    for (QObject* o : container->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && w->isVisibleTo(window)) children << w;
    // Lines: a child whose top lies above the middle of the line's first child joins that line.
    std::stable_sort(children.begin(), children.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    QList<QList<QWidget*>> lines;
    for (QWidget* w : children) {
        if (!lines.isEmpty()) {
            const QWidget* first = lines.back().front();
            if (w->y() < first->y() + std::min(first->height(), w->height()) / 2) {
                lines.back() << w;
                continue;
            }
        }
        lines.append(QList<QWidget*>{w});
    }
    for (QList<QWidget*>& line : lines) {
        std::stable_sort(line.begin(), line.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        for (QWidget* w : line) {
            if (tabStop(w, window)) out << w;
            else if (w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus)) readingOrder(w, window, out);
        }
    }
}

}  // namespace detail

// The controls the keyboard can reach by Tab, in reading order; a group of option buttons is one
// stop (the arrow keys move within it).
inline QList<QWidget*> readingOrder(QWidget* window) {
    QList<QWidget*> all, out;
    detail::readingOrder(window, window, all);
    QList<QObject*> groups;
    for (QWidget* w : all) {
        if (auto* option = qobject_cast<QRadioButton*>(w); option && option->autoExclusive()) {
            if (groups.contains(option->parent())) continue;
            groups << option->parent();
        }
        out << w;
    }
    return out;
}

// The two orders side by side for a failure message.
inline std::string describe(const QList<QWidget*>& chain) {
    std::string s;
    for (const QWidget* w : chain) {
        const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        const auto* b = qobject_cast<const QAbstractButton*>(w);
        s += name.toStdString() + (b ? " \"" + b->text().toStdString() + "\"" : std::string()) + "  ";
    }
    return s;
}

}  // namespace support
