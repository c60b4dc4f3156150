#pragma once
// A pick list searched by the kind of search chosen in cmbSearch and the text of txtSearch, its
// rows in grdTable with the code in the second column. Enter in the box searches, Down moves into
// the list, and Enter, a double-click or Select there picks the current row while Select is
// enabled.
#include "PickList.h"

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
namespace vb { class FlexGrid; }

class GridPickList : public PickList {
    Q_OBJECT
public:
    // Controls.
    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    vb::FlexGrid* grdTable = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;

    // Lists the rows for the kind of search and the text now chosen.
    virtual void runSearch() = 0;

protected:
    GridPickList(const QString& objectName, const QString& title, QWidget* parent);

    // The bold caption band over the window.
    QLabel* captionBand(const char* name, const QString& text, int minimumHeightTwips);
    // "Search", the kinds of search and the box, then the window's own control, which also
    // follows the box in the tab order.
    QHBoxLayout* searchRow(QWidget* own);
    // The framed list, with a line of help under it when there is one.
    QGroupBox* listFrame(const QString& title, const QString& help = {});
    QHBoxLayout* buttonRow();

    // Starts a showing: the kinds of search with the first one chosen, the text, and the first
    // search.
    void startSearch(const QStringList& kinds, const QString& text);
    // Runs the search at the event boundary: a failure is told and the list stays as it was.
    void searchReportingErrors();
    // Each showing puts the focus into the search box once the window is up.
    void showEvent(QShowEvent* e) override;

    void searchBoxEnter() override;
    void moveIntoList() override;
    void listEnter() override;

private:
    void selectCurrent();
};
