#pragma once
// Whatever asks the user for a box shows it before it gives it the keyboard: the page that holds it
// comes to the front (of a tab control or any stacked pages, at every level), what is shown only with
// a page comes with it, and a scrolled page scrolls it into view. Only then does the box take the
// focus, so that what is typed next lands where the user sees the cursor.
#include <QList>
#include <Qt>

class QTabWidget;
class QWidget;

namespace vb {

// Brings `box` into view and gives it the focus. False when it still cannot be seen (a box hidden
// or disabled on purpose): it then gets no focus, and the caller's message stands alone.
bool showAndFocus(QWidget* box, Qt::FocusReason reason = Qt::OtherFocusReason);

// Brings `box` into view without moving the focus.
void showBox(QWidget* box);

// `companion` (a strip beside the tab captions, say) is shown only while page `page` of `tabs` is in
// front; showAndFocus on a box in it brings that page to the front first.
void showWithPage(QTabWidget* tabs, QWidget* companion, int page);

// Tab walks `stops` in this order, one after another (a window's controls made in another order
// than they show in); the controls before the first and after the last keep their places.
void chainTabStops(const QList<QWidget*>& stops);

}  // namespace vb
