#pragma once
// Text a box cannot store, refused naming the box before a save sends anything. The store refuses
// such text too, for every road, but it cannot say which box held it.
#include "Dialogs.h"

#include <QString>

class QWidget;

namespace vb {

// The caption the user reads for `box`: its accessible name, else the text of the label that names
// it as its buddy (a QFormLayout row's label does), without its '&' and closing colon; empty when
// it has neither.
QString captionOf(const QWidget& box);

// The first box within `area` (a line, plain-text or rich-text box the user can type in, in the
// order they were made) whose text holds half of a character written in two parts; nullptr when
// none does.
QWidget* boxWithLoneSurrogate(const QWidget& area);

// Refuses a save when a box within `area` holds such text: says so naming the box by its caption
// (`icon` and `title` as the window's other refusals), puts the focus in that box with its text
// selected, and answers true. Call before the save sends anything.
bool refuseLoneSurrogate(const QWidget& area, int icon = vbExclamation, const QString& title = QString());

}  // namespace vb
