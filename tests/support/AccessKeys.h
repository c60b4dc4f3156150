#pragma once
// The access keys (Alt + a letter of a caption) that a window answers now: the captions of its
// shown, enabled buttons, group frames and tabs, the labels that hand the focus to a box, and the
// menus of its menu bar. Two controls answering one key make the key do neither: Qt only moves the
// focus between them, and no button is pressed.
#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace support {

namespace detail {

inline bool answersKeys(const QWidget* w, const QWidget* window) {
    return w->window() == window && w->isVisible() && w->isEnabled();
}

}  // namespace detail

// Every access key the window answers now, each with the captions that hold it.
inline QMap<QString, QStringList> accessKeys(QWidget* window) {
    QMap<QString, QStringList> keys;
    const auto note = [&keys](const QString& caption, const QString& who) {
        const QKeySequence key = QKeySequence::mnemonic(caption);
        if (!key.isEmpty()) keys[key.toString()] << QStringLiteral("%1 \"%2\"").arg(who, caption);
    };
    const auto nameOf = [](const QObject* o) {
        return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
    };
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (detail::answersKeys(b, window) && !qobject_cast<QTabBar*>(b->parentWidget())) note(b->text(), nameOf(b));
    for (QGroupBox* g : window->findChildren<QGroupBox*>())
        if (detail::answersKeys(g, window)) note(g->title(), nameOf(g));
    for (QLabel* l : window->findChildren<QLabel*>())
        if (detail::answersKeys(l, window) && l->buddy() && l->buddy()->isEnabled()) note(l->text(), nameOf(l));
    for (QTabBar* t : window->findChildren<QTabBar*>())
        if (detail::answersKeys(t, window))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabEnabled(i) && t->isTabVisible(i)) note(t->tabText(i), nameOf(t) + QStringLiteral(" tab"));
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
        if (detail::answersKeys(bar, window))
            for (QAction* a : bar->actions())
                if (a->isVisible() && a->isEnabled()) note(a->text(), QStringLiteral("menu"));
    return keys;
}

// The keys that more than one control answers, as "Alt+C: cmdCancel "&Cancel", ..." lines.
inline QStringList sharedAccessKeys(QWidget* window) {
    QStringList out;
    const QMap<QString, QStringList> keys = accessKeys(window);
    for (auto it = keys.begin(); it != keys.end(); ++it)
        if (it.value().size() > 1) out << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    return out;
}

// The same for every page of the window's tab controls in turn (a page's buttons answer only
// while it is shown); the window is left on the pages it showed.
inline QStringList sharedAccessKeysOnEveryPage(QWidget* window) {
    QStringList out = sharedAccessKeys(window);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible()) continue;
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == shown || !tabs->isTabEnabled(i)) continue;
            tabs->setCurrentIndex(i);
            for (const QString& line : sharedAccessKeys(window))
                if (!out.contains(line)) out << QStringLiteral("page \"%1\": %2").arg(tabs->tabText(i), line);
        }
        tabs->setCurrentIndex(shown);
    }
    return out;
}

}  // namespace support
