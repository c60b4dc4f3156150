#pragma once
// The modal list window the search and supply components share: a search box that re-runs the
// list as the user types, the rows of the list, Select and Close. The component gives the
// statement for a typed text and the column that holds the code of a row.
#include "db/Statement.h"
#include "vb/Form.h"

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
namespace db { class Connection; class Recordset; }
namespace vb { class FlexGrid; }

namespace components {

// One column a list window shows: the returned field it reads, its heading, the least width in
// twips (a column is widened to fit its heading and rows), and a vb::Format pattern (empty: the
// value as read). Returned fields that no column names are not shown.
struct PickColumn {
    QString field;
    QString heading;
    int twips = 1200;
    QString format;
};

class ListWindow : public vb::Form {
    Q_OBJECT
public:
    using StatementFor = std::function<db::Statement(const QString& typedText)>;
    // The most rows a list statement of the stores gives; a list that long was cut.
    static constexpr int kListCap = 500;

    ListWindow(db::Connection& connection, StatementFor statementFor, QWidget* parent = nullptr);
    ~ListWindow() override;

    // Before showing: the title, the text the list starts from, which returned column (0-based)
    // holds the code of a row, and the columns shown (all returned ones when none are given).
    void setTitle(const QString& title);
    void setSearchText(const QString& text) { initialText_ = text; }
    void setCodeColumn(int field) { codeField_ = field; }
    void setColumns(std::vector<PickColumn> columns) { columns_ = std::move(columns); }

    // After it closed: whether a row was chosen in this showing, and its code.
    bool Valid() const { return valid_; }
    QString ResultCode() const { return resultCode_; }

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
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void choose();
    // Shows the table's columns under their headings, widened to fit; hides the others.
    void showColumns(const db::Recordset& rs);
    // Widens the window, within its screen, until the shown columns fit side by side.
    void fitWindow();

    db::Connection& connection_;
    StatementFor statementFor_;
    QString initialText_;
    int codeField_ = 1;
    std::vector<PickColumn> columns_;
    bool valid_ = false;
    QString resultCode_;
    int rows_ = 0;
};

// Shows a list window modally and answers the chosen code; false when the user left it.
bool pick(ListWindow& window, QString& code);

}  // namespace components
