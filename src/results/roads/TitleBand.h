#pragma once
// The title band of the result lists: right-aligned, bold italic Arial 9.75, coloured by the
// colour scheme when the window shows.
#include <QString>

class QLabel;
class QWidget;

namespace results {

QLabel* TitleBand(QWidget* window, const QString& text);

}  // namespace results
