// The main window's left column: the five categories, each opening its panel of picture buttons
// beneath it, the exit button last; and the command panels that take the column's place.
#include "frmMain.h"

#include "vb/Dialogs.h"
#include "vb/Runtime.h"
#include "vb/ShowFocus.h"

#include <QList>
#include <QPushButton>

namespace {

// The five categories of the left column: their buttons and panels. The open panel pushes the
// buttons below it down by 6000 twips.
struct Category {
    const char* button;
    const char* caption;
    const char* panel;
    int top;
    int panelHeight;
};
constexpr Category kCategories[5] = {
    {"Command1", "&Request", "pctRequest", 0, 5685},     {"Command2", "R&esults", "pctResults", 300, 4635},
    {"Command3", "Re&ports", "pctReports", 600, 3390},   {"Command4", "&Build File", "pctBuildFile", 900, 4635},
    {"Command5", "&Maintenance", "pctMaintenance", 1200, 3390},
};
constexpr int kCategoryDrop = 6000;

int categoryTop(int i, int open) { return i <= open ? kCategories[i].top : kCategories[i].top + kCategoryDrop; }

}  // namespace

void frmMain::buildCategories(QWidget* central) {
    // The left column: categories, their panels, the exit button.
    pctMainMenu = new QWidget(central);
    pctMainMenu->setObjectName(QStringLiteral("pctMainMenu"));
    vb::placeTwips(pctMainMenu, 0, 480, 2115, 7875);

    QPushButton** buttons[5] = {&Command1, &Command2, &Command3, &Command4, &Command5};
    QWidget** panels[5] = {&pctRequest, &pctResults, &pctReports, &pctBuildFile, &pctMaintenance};
    for (int k = 0; k < 5; ++k) {
        const Category& c = kCategories[k];
        auto* b = new QPushButton(QString::fromLatin1(c.caption), pctMainMenu);
        b->setObjectName(QString::fromLatin1(c.button));
        b->setFocusPolicy(Qt::TabFocus);
        vb::placeTwips(b, 0, categoryTop(k, 0), 2055, 315);
        connect(b, &QPushButton::clicked, this, [this, k] { chooseCategory(k); });
        *buttons[k] = b;
    }
    command6 = new QPushButton(QStringLiteral("E&xit Application"), pctMainMenu);
    command6->setObjectName(QStringLiteral("command6"));
    vb::placeTwips(command6, 0, 7500, 2055, 315);
    connect(command6, &QPushButton::clicked, this, &frmMain::command6_Click);

    for (int k = 0; k < 5; ++k) {
        auto* p = new QWidget(pctMainMenu);
        p->setObjectName(QString::fromLatin1(kCategories[k].panel));
        vb::placeTwips(p, 60, kCategories[k].top + 315, 1935, kCategories[k].panelHeight);
        // Stored state: the Request panel open, the others closed.
        if (k > 0) p->hide();
        *panels[k] = p;
    }
}

// Tab walks the left column as it shows: each category's button, then the buttons of its panel
// (open below it), then the next category; the exit button last.
void frmMain::orderCategoryStops() {
    QWidget* panels[5] = {pctRequest, pctResults, pctReports, pctBuildFile, pctMaintenance};
    QWidget* buttons[5] = {Command1, Command2, Command3, Command4, Command5};
    QList<QWidget*> stops;
    for (int k = 0; k < 5; ++k) {
        stops << buttons[k];
        for (QObject* o : panels[k]->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && (w->focusPolicy() & Qt::TabFocus)) stops << w;
    }
    stops << command6;
    vb::chainTabStops(stops);
}

void frmMain::chooseCategory(int k) {
    QWidget* panels[5] = {pctRequest, pctResults, pctReports, pctBuildFile, pctMaintenance};
    QPushButton* buttons[5] = {Command1, Command2, Command3, Command4, Command5};
    for (int i = 0; i < 5; ++i) panels[i]->setVisible(i == k);
    for (int i = 0; i < 5; ++i) buttons[i]->move(0, vb::twips(categoryTop(i, k)));
}

void frmMain::openCommandPanel(QWidget* panel) {
    pctMainMenu->setEnabled(false);
    panel->show();
    panel->raise();
    // The panel's buttons take the keyboard: the left column they replace is disabled.
    vb::focusFirst(panel);
}

void frmMain::closeCommandPanel(QWidget* panel) {
    pctMainMenu->setEnabled(true);
    panel->hide();
}
