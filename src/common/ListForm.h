#pragma once
// The skeleton of a list window: a title band, a grid whose columns are described by a table, a
// hint and a row of buttons at the bottom, and an optional band along the bottom. A list window is
// its column table, its title and its handlers:
//
//   frmExample::frmExample(QWidget* parent)
//       : ListForm(QStringLiteral("frmExample"), QStringLiteral("Examples"), QStringLiteral("grdList"), kColumns, parent) {
//       setTitleBand({QStringLiteral("Examples"), 0x808080});
//       setHint(QStringLiteral("lblHint"), QStringLiteral("Double-click on the patient you want to process."));
//       cmdClose = addButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"), &frmExample::reject);
//       onChoose(&frmExample::grdList_DblClick);
//   }
//   void frmExample::Form_Load() { showRows(examples_.list()); }   // the statement is a domain class's
#include "db/Recordset.h"
#include "vb/FlexGrid.h"
#include "vb/Form.h"

#include <QPushButton>
#include <QToolButton>
#include <vector>

class QBoxLayout;
class QLabel;

// One column of a list, in list order: the first entry is list column 0, the grid's fixed
// row-header column; entry i is list column i, the statement's i-th returned column.
struct ListColumn {
    ListColumn() = default;
    ListColumn(QString field_, QString heading_ = QString(), int twips_ = -1, bool hidden_ = false, QString format_ = QString())
        : field(std::move(field_)), heading(std::move(heading_)), twips(twips_), hidden(hidden_), format(std::move(format_)) {}

    QString field;        // the name the window reads the column by (the list is bound by position)
    QString heading;      // the heading the list shows before its first loading (empty: none)
    int twips = -1;       // width in twips; -1 keeps the grid's default; 0 or 1 hides the column
    bool hidden = false;  // hidden (width 0), whatever `twips` says
    QString format;       // a vb::Format pattern for the column's values; empty shows them as read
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
    // What the headings say once rows are bound.
    enum class Headings {
        AsReturned,  // the names the statement returns
        FromTable,   // the column table's headings (a column without one keeps the returned name)
    };

    const std::vector<ListColumn>& columns() const { return columns_; }
    vb::FlexGrid* grid() const { return grid_; }

    // The list column of a field of the column table; -1 when the table has none of that name.
    int columnOf(const QString& field) const;
    // A row's cell by field name; "" for an unknown field or a row outside the list.
    QString cell(int row, const QString& field) const;
    // The data rows now listed (without the heading row).
    int dataRows() const;
    // True when the current row is a data row whose `field` holds more than blanks; with no
    // field, when the current row is a data row.
    bool hasCurrentRow(const QString& field = QString()) const;

protected:
    ListForm(const QString& objectName, const QString& caption, const QString& gridName, std::vector<ListColumn> columns,
             QWidget* parent = nullptr, Headings headings = Headings::AsReturned);

    // ---- building (in the window's constructor) ----
    // The band along the top; gives the title label (null when the title has no text).
    QLabel* setTitleBand(const ListTitle& title);
    // A tool button at the right of the title band, its handler run guarded.
    template <typename Handler>
    QToolButton* addBandButton(const QString& objectName, const QString& text, const QIcon& icon, Handler handler) {
        QToolButton* b = makeBandButton(objectName, text, icon);
        connectGuarded(b, &QToolButton::clicked, handler);
        return b;
    }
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
    // The band along the bottom.
    void setBottomBand(quint32 color, int heightTwips);
    // A frame of `pixels` in `color` around the window (a borderless window's edge).
    void setFrame(int pixels, quint32 color);
    // The choice of a row: double-click, or Enter on the list, runs the handler guarded.
    template <typename Handler>
    void onChoose(Handler handler, bool enterChooses = true) {
        connectGuarded(grid_, &vb::FlexGrid::DblClick, handler);
        if (enterChooses) chooseOnEnter([this, handler] { vb::guarded([&] { invokeHandler(handler); }); });
    }

    // ---- loading ----
    // Binds the rows to the grid and lays the columns out as the table says.
    void showRows(const db::Recordset& rows);

private:
    QToolButton* makeBandButton(const QString& objectName, const QString& text, const QIcon& icon);
    QPushButton* makeButton(const QString& objectName, const QString& caption);
    void chooseOnEnter(std::function<void()> choose);
    void showOwnHeadings();

    std::vector<ListColumn> columns_;
    Headings headings_;
    vb::FlexGrid* grid_ = nullptr;
    QWidget* titleBand_ = nullptr;
    QBoxLayout* titleRow_ = nullptr;
    QWidget* body_ = nullptr;
    QLabel* hint_ = nullptr;
    QBoxLayout* outer_ = nullptr;
    QBoxLayout* actions_ = nullptr;
    QWidget* bottomBand_ = nullptr;
};
