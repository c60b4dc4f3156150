#pragma once
// The one skeleton of every list window of the program and its components: a title band, an optional row above the list (a search
// box, a choice of search), the list, whose columns are described by a table of ListColumn, a hint
// and a row of buttons at the bottom, and an optional band along the bottom. A list window is its
// column table, its title and its handlers:
//
//   frmExample::frmExample(QWidget* parent)
//       : ListForm(QStringLiteral("frmExample"), QStringLiteral("Examples"), QStringLiteral("grdList"), kColumns, parent) {
//       setTitleBand({QStringLiteral("Examples"), 0x808080});
//       setHint(QStringLiteral("lblHint"), QStringLiteral("Double-click on the patient you want to process."));
//       cmdClose = addButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"), &frmExample::reject);
//       onChoose(&frmExample::grdList_DblClick);
//   }
//   void frmExample::Form_Load() { showRows(examples_.list()); }   // the statement is a domain class's
//
// Loading (showRows) lays every shown column out the same way: its heading is the table's, or a
// readable form of the returned name (never the raw identifier, never blank), and its width is at
// least the table's and wide enough for its heading and every value it holds. The window widens to
// fit its columns as far as its screen allows; beyond that the list scrolls sideways.
//
// A pick list (a window that hands back the code of the chosen row) uses acceptPick/giveUp and
// reads Valid()/ResultCode() after closing; a search box watched by watchSearchBox gives its Enter
// and Down to the window, and Escape in the box or the list gives up.
#include "FlexGrid.h"
#include "Form.h"
#include "db/Recordset.h"

#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <vector>

class QBoxLayout;
class QComboBox;
class QHBoxLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
namespace vb { class TitleBand; }

// One column of a list: the field it shows, its heading, its least width, the format of its
// values and their alignment.
struct ListColumn {
    ListColumn() = default;
    ListColumn(QString field_, QString heading_ = QString(), int twips_ = -1, bool hidden_ = false, QString format_ = QString(),
               Qt::Alignment align_ = {})
        : field(std::move(field_)), heading(std::move(heading_)), twips(twips_), hidden(hidden_), format(std::move(format_)), align(align_) {}

    QString field;        // the name the window reads the column by
    QString heading;      // empty: a readable form of the name the statement returns
    int twips = -1;       // the least width in twips (-1: none); 0 or 1 hides the column
    bool hidden = false;  // hidden (width 0), whatever `twips` says
    QString format;       // a vb::Format pattern for the column's values; empty shows them as read
    Qt::Alignment align;  // of the values and the heading; none: the grid's (left)
};

// The band along the top of a list window.
struct ListTitle {
    ListTitle() = default;
    ListTitle(QString text_, quint32 bandColor_, quint32 textColor_ = 0xFFFFFF, int heightTwips_ = 0)
        : text(std::move(text_)), bandColor(bandColor_), textColor(textColor_), heightTwips(heightTwips_) {}

    QString text;                    // the title in the band; empty: a band without title
    quint32 bandColor = 0x808080;    // &H00BBGGRR, as vb::color reads it
    quint32 textColor = 0xFFFFFF;
    int heightTwips = 0;             // 0: as high as the title needs
    QString titleName = QStringLiteral("lblTitle");
};

class ListForm : public vb::Form {
    Q_OBJECT
public:
    // How the column table meets the returned columns.
    enum class Binding {
        ByPosition,  // entry i describes list column i (entry 0 the fixed row-header column); the
                     // statement's i-th column is list column i; columns beyond the table show
        TableOnly,   // as ByPosition, but columns beyond the table are not shown
        ByName,      // an entry describes the returned column of its field's name; returned
                     // columns that no entry names are not shown
    };
    // Which keys choose the current row besides a double-click.
    enum class ChooseKeys { Enter, EnterAndSpace, None };

    const std::vector<ListColumn>& columns() const { return columns_; }
    vb::FlexGrid* grid() const { return grid_; }

    // The list column of a field of the column table; -1 when the table has none of that name
    // (by name: when the rows now shown return no column of that name).
    int columnOf(const QString& field) const;
    // A row's cell by field name; "" for an unknown field or a row outside the list.
    QString cell(int row, const QString& field) const;
    // The data rows now listed (without the heading row).
    int dataRows() const;
    // True when the current row is a data row whose `field` holds more than blanks; with no
    // field, when the current row is a data row.
    bool hasCurrentRow(const QString& field = QString()) const;

    // A pick list's answer, read after the window has closed.
    QString ResultCode() const { return resultCode_; }
    bool Valid() const { return valid_; }

    // A readable heading for a returned column name: "HospNum" "Hospital No.", "SectionID"
    // "Section ID", "Lastname" "Last Name"; a name that reads as words stays as it is.
    static QString readableHeading(const QString& name);
    // Lays out the shown columns of any list as the skeleton does: headings as the table says (a
    // column without one, or not in the table, under its readable name), widths at least the
    // table's and wide enough for heading and values. Column 0 (the row header) is left as set.
    static void layColumns(vb::FlexGrid* grid, const std::vector<ListColumn>& columns, Binding binding, const QStringList& returned);
    // Widens the grid's window, within its screen, until the grid's shown columns fit side by side
    // (beyond the screen the list scrolls sideways); a window that is not shown is left as it is.
    static void widenToFit(vb::FlexGrid* grid);

protected:
    ListForm(const QString& objectName, const QString& caption, const QString& gridName, std::vector<ListColumn> columns,
             QWidget* parent = nullptr, Binding binding = Binding::ByPosition);

    // ---- building (in the window's constructor) ----
    // A window whose columns are known only after its construction gives its table then.
    void setColumnTable(std::vector<ListColumn> columns, Binding binding);
    // The band along the top (vb::TitleBand, in the colours the title gives); gives the title
    // label (null when the title has no text).
    QLabel* setTitleBand(const ListTitle& title);
    // A tool button at the right of the title band, its handler run guarded.
    template <typename Handler>
    QToolButton* addBandButton(const QString& objectName, const QString& text, const QIcon& icon, Handler handler) {
        QToolButton* b = makeBandButton(objectName, text, icon);
        connectGuarded(b, &QToolButton::clicked, handler);
        return b;
    }
    // A control or a row of controls above the list (after the ones added before).
    void addAboveList(QWidget* control);
    void addAboveList(QLayout* row);
    // A caption band above the list: a bold label a little larger than the window's text,
    // filled with its background colour.
    QLabel* addCaptionBand(const QString& objectName, const QString& text, int minimumHeightTwips);
    // A search row: "Search", the kinds of search (when given), the box, then the window's own
    // control (when given), which follows the box in the tab order. The caller places it.
    QHBoxLayout* searchRow(QComboBox* kinds, QLineEdit* box, QWidget* own = nullptr);
    // Puts the list into a frame with a title, with a line of help under it when there is one.
    QGroupBox* setListFrame(const QString& title, const QString& help = QString());
    // The headings the list shows before its first loading, for list columns 1, 2, ...; without
    // them, the table's headings.
    void setDesignHeadings(const QStringList& headings);
    // The hint at the bottom left; `color` &H00BBGGRR, or -1 for the window's text colour.
    QLabel* setHint(const QString& objectName, const QString& text, qint64 color = -1);
    // A button at the bottom right (after the ones added before), its handler run guarded.
    template <typename Handler>
    QPushButton* addButton(const QString& objectName, const QString& caption, Handler handler) {
        QPushButton* b = makeButton(objectName, caption);
        connectGuarded(b, &QPushButton::clicked, handler);
        return b;
    }
    // Any other control for the bottom right row (a caption on a picture, ...).
    void addToButtonRow(QWidget* control);
    // Any control for the bottom left, before the hint.
    void addToButtonRowStart(QWidget* control);
    // The band along the bottom.
    void setBottomBand(quint32 color, int heightTwips);
    // A frame of `pixels` in `color` around the window (a borderless window's edge).
    void setFrame(int pixels, quint32 color);
    // The choice of a row: double-click, or Enter (and Space where a row is a choice) on the
    // list, runs the handler guarded. The blank row of an empty list is no choice: nothing runs.
    template <typename Handler>
    void onChoose(Handler handler, ChooseKeys keys = ChooseKeys::Enter) {
        auto choose = [this, handler] {
            if (currentRowHoldsSomething()) vb::guarded([&] { invokeHandler(handler); });
        };
        connect(grid_, &vb::FlexGrid::DblClick, this, choose);
        if (keys != ChooseKeys::None) chooseOnKeys(choose, keys == ChooseKeys::EnterAndSpace);
    }
    // The current row is a row of the list holding at least one text (hidden columns included).
    bool currentRowHoldsSomething() const;

    // ---- picking ----
    enum class OnFocus { KeepSelection, SelectAll };
    // Enter and Down in the box go to the handlers (Down without one moves into the list); Escape
    // in the box or the list gives up. `onFocus` says whether the box's text is selected each
    // time the box takes the focus.
    // The watched search box takes the keyboard each time the window is shown (once its own
    // showing is done), so that the first typing goes there.
    void searchBoxTakesFocusWhenShown() { searchFocusOnShow_ = true; }
    void watchSearchBox(QLineEdit* box, std::function<void()> onEnter, std::function<void()> onDown = {},
                        OnFocus onFocus = OnFocus::KeepSelection);
    // Each showing of a pick list starts without a pick (call from Form_Load).
    void startPicking();
    void acceptPick(const QString& code);
    void giveUp();

    // ---- loading ----
    // Binds the rows to the grid and lays the columns out as the table says.
    void showRows(const db::Recordset& rows);
    // Lays the columns out again for what the list holds now (after cells were set by hand).
    void fitColumns();
    // Widens the window, within its screen, until the shown columns fit side by side.
    void widenToFit() { widenToFit(grid_); }

    bool eventFilter(QObject* watched, QEvent* e) override;
    // The controls above the list come before it in the tab order, whenever they were made.
    void showEvent(QShowEvent* e) override;
    // The title-bar button reports no pick, whatever was picked before.
    void closeEvent(QCloseEvent* e) override;

private:
    QToolButton* makeBandButton(const QString& objectName, const QString& text, const QIcon& icon);
    QPushButton* makeButton(const QString& objectName, const QString& caption);
    void chooseOnKeys(std::function<void()> choose, bool space);
    void showOwnHeadings();

    std::vector<ListColumn> columns_;
    Binding binding_;
    QStringList returned_;  // the names of the columns last bound
    QStringList designHeadings_;
    vb::FlexGrid* grid_ = nullptr;
    vb::TitleBand* titleBand_ = nullptr;
    QWidget* body_ = nullptr;
    QBoxLayout* inner_ = nullptr;
    int aboveList_ = 0;
    std::vector<QObject*> above_;  // the controls and rows above the list, in order
    QLabel* hint_ = nullptr;
    QBoxLayout* outer_ = nullptr;
    QBoxLayout* actions_ = nullptr;
    QWidget* bottomBand_ = nullptr;

    QLineEdit* searchBox_ = nullptr;
    std::function<void()> searchEnter_, searchDown_;
    OnFocus onFocus_ = OnFocus::KeepSelection;
    bool searchFocusOnShow_ = false;
    bool picking_ = false;
    QString resultCode_;
    bool valid_ = false;
};
