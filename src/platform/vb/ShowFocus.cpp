/*
 * Brings a box into view before it takes the keyboard. showBox walks the box's ancestors from the
 * outermost down: it first applies any page link that showWithPage stored on a widget, then puts
 * forward each stacked page that holds the box. Last, it scrolls the nearest scroll area around
 * the box. showAndFocus runs showBox, then focuses the box only if it is visible within its window
 * and enabled. showWithPage ties a companion's visibility to one tab page and leaves the link that
 * showBox reads back.
 */
#include "vb/ShowFocus.h"

#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

namespace vb {

namespace {

// The property under which showWithPage stores a PageLink and showBox looks for it.
const char* const kShownWith = "vbShownWithPage";

// QPointer makes a deleted tab control read as null, so showBox then skips the link.
struct PageLink {
    QPointer<QTabWidget> tabs;
    int page = 0;
};

}  // namespace

}  // namespace vb

Q_DECLARE_METATYPE(vb::PageLink)

namespace vb {

void showBox(QWidget* box) {
    if (!box) return;
    // Outermost first: a page inside a page is brought forward after the page that holds it.
    QList<QWidget*> chain;
    for (QWidget* w = box; w && !w->isWindow(); w = w->parentWidget()) chain.prepend(w);
    for (QWidget* w : chain) {
        const QVariant link = w->property(kShownWith);
        if (link.canConvert<PageLink>()) {
            const PageLink l = link.value<PageLink>();
            if (l.tabs && l.tabs->currentIndex() != l.page) {
                // The tab control may itself sit on a page that is not in front, so it is brought
                // into view first, recursively.
                showBox(l.tabs);
                l.tabs->setCurrentIndex(l.page);
            }
        }
        if (auto* pages = qobject_cast<QStackedWidget*>(w->parentWidget()); pages && pages->currentWidget() != w) {
            // A tab control's pages: through the tab control, so that its captions follow.
            if (auto* tabs = qobject_cast<QTabWidget*>(pages->parentWidget()); tabs && tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
            else pages->setCurrentWidget(w);
        }
    }
    // Only the innermost scroll area whose content holds the box scrolls, with a 4-pixel margin
    // around the box.
    for (QWidget* w = box->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w); scroll && scroll->widget() && scroll->widget()->isAncestorOf(box)) {
            scroll->ensureWidgetVisible(box, 4, 4);
            break;
        }
}

bool showAndFocus(QWidget* box, Qt::FocusReason reason) {
    if (!box) return false;
    showBox(box);
    // Measured against the box's own window, so this holds even before that window is shown.
    if (!box->isVisibleTo(box->window()) || !box->isEnabled()) return false;
    box->setFocus(reason);
    return true;
}

void showWithPage(QTabWidget* tabs, QWidget* companion, int page) {
    companion->setProperty(kShownWith, QVariant::fromValue(PageLink{tabs, page}));
    companion->setVisible(tabs->currentIndex() == page);
    QObject::connect(tabs, &QTabWidget::currentChanged, companion,
                     [companion, page](int index) { companion->setVisible(index == page); });
}

void chainTabStops(const QList<QWidget*>& stops) {
    for (qsizetype i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1], stops[i]);
}

}  // namespace vb
