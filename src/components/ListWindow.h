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
namespace db { class Connection; }
namespace vb { class FlexGrid; }

namespace components {

class ListWindow : public vb::Form {
    Q_OBJECT
public:
    using StatementFor = std::function<db::Statement(const QString& typedText)>;

    ListWindow(db::Connection& connection, StatementFor statementFor, QWidget* parent = nullptr);
    ~ListWindow() override;

    // Before showing: the title, the text the list starts from, which returned column (0-based)
    // holds the code of a row, and the widths of the returned columns in twips.
    void setTitle(const QString& title);
    void setSearchText(const QString& text) { initialText_ = text; }
    void setCodeColumn(int field) { codeField_ = field; }
    void setColumnWidths(std::vector<int> twipsWidths) { widths_ = std::move(twipsWidths); }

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

    db::Connection& connection_;
    StatementFor statementFor_;
    QString initialText_;
    int codeField_ = 1;
    std::vector<int> widths_;
    bool valid_ = false;
    QString resultCode_;
    int rows_ = 0;
};

// Shows a list window modally and answers the chosen code; false when the user left it.
bool pick(ListWindow& window, QString& code);

}  // namespace components
