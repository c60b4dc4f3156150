#pragma once
// The modal list window the search and supply components share, on the list skeleton: a search
// box that re-runs the list as the user types, the rows of the list, Select and Close. The
// component gives the statement for a typed text and the column that holds the code of a row.
#include "vb/ListForm.h"
#include "db/Statement.h"

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
namespace db { class Connection; class Recordset; }

namespace components {

class ListWindow : public ListForm {
    Q_OBJECT
public:
    using StatementFor = std::function<db::Statement(const QString& typedText)>;
    // The most rows a list statement of the stores gives; a list that long was cut.
    static constexpr int kListCap = 500;

    ListWindow(db::Connection& connection, StatementFor statementFor, QWidget* parent = nullptr);
    ~ListWindow() override;

    // Before showing: the title, the text the list starts from, which returned column (0-based)
    // holds the code of a row, and the columns shown by their returned names (all returned ones,
    // under readable headings, when none are given).
    void setTitle(const QString& title);
    void setSearchText(const QString& text) { initialText_ = text; }
    void setCodeColumn(int field) { codeField_ = field; }
    void setColumns(std::vector<ListColumn> columns);

    // The rows now listed (without the header).
    int rowCount() const;

    QLabel* lblTitle = nullptr;
    QLineEdit* txtSearch = nullptr;
    vb::FlexGrid* grdList = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;

    // Lists the rows for a text (the search box's edits call it).
    void runList(const QString& text);

protected:
    void Form_Load() override;

private:
    void choose();

    db::Connection& connection_;
    StatementFor statementFor_;
    QString initialText_;
    int codeField_ = 1;
    int rows_ = 0;
};

// Shows a list window modally and answers the chosen code; false when the user left it.
bool pick(ListWindow& window, QString& code);

}  // namespace components
