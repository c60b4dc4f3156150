#pragma once
// The seven film sizes with one count column, edited through the grid's floating cell editor over
// the current row's count: a click or a move of the current row puts it there; Up goes one row up,
// Down and Enter one row down. The box is the grid's one Tab stop: Tab and Shift+Tab leave the grid
// for the next or the previous control. The window that holds the grid reads and writes the counts.
#include <QObject>
#include <QString>
#include <array>

class QLineEdit;
class QWidget;
namespace vb { class CellEditor; class FlexGrid; }

// The film sizes, by FilmSizeCode "1" to "7".
struct FilmSize {
    const char* code;
    const char* size;
};
inline constexpr std::array<FilmSize, 7> kFilmSizes{{{"1", "8x10"}, {"2", "10x12"}, {"3", "11x14"}, {"4", "14x14"},
                                                     {"5", "14x17"}, {"6", "15x30"}, {"7", "17x24"}}};

class FilmCountGrid : public QObject {
    Q_OBJECT
public:
    enum class Typing { Anything, DigitsOnly };
    // Makes the grid ("grdTable") and its box ("txtEntry") in `parent`; the count column is headed
    // `countHeading`.
    FilmCountGrid(QWidget* parent, const QString& countHeading, Typing typing);

    vb::FlexGrid* grid() const { return grid_; }
    QLineEdit* entry() const { return entry_; }

    // Writes the headings, the codes and sizes, and empties the counts.
    void reset();
    // The count cell of film size `row` (1 to 7), as typed.
    QString count(int row) const;
    void setCount(int row, const QString& text);
    // Makes `row` current and puts the box on its count.
    void moveTo(int row);
    // The count being typed lost a key the grid does not take (vb::CellEditor::lostKeys): says so
    // and keeps the box on it; true. A save runs it before reading the counts.
    bool refuseLostKeys();

private:
    void enterCell();
    void leaveCell();

    vb::FlexGrid* grid_;
    QLineEdit* entry_;
    vb::CellEditor* editor_;
    QString countHeading_;
    bool editing_ = false;
};
