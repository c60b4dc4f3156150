/*
 * Builds a title label parented to the given window; the caller places it in a layout.
 */
#include "results/roads/TitleBand.h"

#include "vb/Runtime.h"

#include <QLabel>

namespace results {

QLabel* TitleBand(QWidget* window, const QString& text) {
    auto* band = new QLabel(text, window);
    band->setObjectName(QStringLiteral("lblTitle"));
    band->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    band->setAutoFillBackground(true);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    font.setItalic(true);
    band->setFont(font);
    // 400 twips is the same band height that frmResultsFile passes to setTitleBand and that
    // frmResultMaster gives its own band.
    band->setMinimumHeight(vb::twips(400));
    return band;
}

}  // namespace results
