#pragma once
// The order grid of the departmental requests: a grid whose cells are never edited directly,
// with one borderless entry box floating over the current cell. Enter commits the box by the
// column's rule, moves on to the next column that takes input and appends a new numbered row
// once a row is complete. The central-supply window, the laboratory exam entry and the older
// laboratory window each describe their grid (columns, skip list, what makes a row complete)
// and give their commit rules; the scheme itself is here once.
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class QLabel;
class QLineEdit;
class QWidget;
namespace vb { class CellEditor; class FlexGrid; }

namespace assessment {

class OrderGrid : public QObject {
    Q_OBJECT
public:
    // What a column's commit rule decided.
    enum class Commit { Go, Stop };
    using Rule = std::function<Commit(int row, QLineEdit& box)>;

    struct Column {
        int maxLength = 0;     // of the entry box; 0 = no limit
        bool numeric = false;  // only digits, "." and "/" typed; otherwise upper case
        QString prompt;        // shown in the prompt label while the column is current ("" keeps it)
    };

    struct Description {
        QString format;                  // header format string ("<# |<Code |...")
        int cols = 0;                    // column count after the format
        std::vector<Column> columns;     // by column, 0..cols-1
        std::vector<int> skipColumns;    // SkipColumns at load (column 0 is always among them)
        int lastInputColumn = 6;         // End stops here; Enter here goes on at the next row's code
        bool codeZeroZero = false;       // a code "00" moves on without a lookup and lifts the skip list
        bool boxLeavesWithCell = true;   // leaving a cell hides and empties the box (and may add a row)
        std::function<bool(const vb::FlexGrid&, int row)> complete;   // a row that is saved
        std::function<void(vb::FlexGrid&)> layout;                    // column widths, in their order
        std::function<void(const QString& code)> deleting;                     // runs before a row is deleted
    };

    // The grid and the box are made as children of `frame`, named `gridName` and "txtEntry".
    OrderGrid(QWidget* frame, const QString& gridName, Description description, QLabel* prompt = nullptr);

    vb::FlexGrid* grid() const { return grid_; }
    QLineEdit* box() const { return box_; }

    // The commit rule of a column; a column without one stores nothing.
    void setRule(int col, Rule rule) { rules_[col] = std::move(rule); }
    // The rule that stores the box's text in the column's cell as typed.
    Rule storeText(int col);

    // Sets up the grid afresh: one empty data row numbered 1, the box over its code cell.
    void reset();
    void setSkipColumns(std::vector<int> skip) { skip_ = std::move(skip); }

    int rowCounter() const { return rowCounter_; }
    int dataRows() const;
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString& text);
    bool CompleteRow(int row) const;
    bool QualifiedRow(int row) const;
    bool ExcemptCol(int col) const;
    // True when another data row, the last one included, holds this code.
    bool Check_Code(const QString& code) const;
    void AddRow(int row);
    // Empties the cells of a row from column 1 to `to`.
    void clearRow(int row, int to);
    // The Delete button (and F3): asks, removes or empties the current row, renumbers the rows.
    void deleteCurrentRow();

    // Moves the current cell (the leave and enter steps run once).
    void moveTo(int row, int col);
    // Enter on the current column, as the user presses it.
    void pressEnter();
    // What the box holds and its cell does not yet (typed, Enter not pressed) is committed by the
    // column's rule, as Enter would; false when the rule refused it. A window runs this before it
    // takes the lines, so a value typed is never dropped or taken as the cell's older one.
    bool commitTyped();
    void PutTextBox(int col, int row);

private:
    void leaveCell(int row, int col);
    void enterCell();
    const Column& column(int col) const;
    int nextColumn(int from) const;
    int previousColumn(int from) const;
    void renumber();
    bool editorKey(int key);

    Description d_;
    QWidget* frame_;
    vb::FlexGrid* grid_;
    QLineEdit* box_;
    vb::CellEditor* editor_;
    QLabel* prompt_;
    std::map<int, Rule> rules_;
    std::vector<int> skip_;
    int rowCounter_ = 1;
    int curRow_ = 1, curCol_ = 1;
    bool moving_ = false;
};

}  // namespace assessment
