/*
 * Builds the report viewer window. It opens maximized, and its viewer control is kept covering the
 * whole window on every resize.
 */
#include "frmReport.h"

#include <QResizeEvent>

frmReport::frmReport(QWidget* parent) : vb::Form(parent) {
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QStringLiteral("Report Window"));
    // Minimize, maximize and close buttons let the user restore the maximized window to the size
    // set below.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    crvReport = new report::ReportViewer(this);
    crvReport->setObjectName(QStringLiteral("crvReport"));
    resize(900, 700);  // the size it returns to when the user restores it
    setWindowState(Qt::WindowMaximized);
}

void frmReport::resizeEvent(QResizeEvent* event) {
    vb::Form::resizeEvent(event);
    // Fills the whole window, not just the client margin.
    crvReport->setGeometry(0, 0, width(), height());
}
