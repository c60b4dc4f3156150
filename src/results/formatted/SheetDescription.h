#pragma once
// A formatted result sheet described as data. Every sheet has the same header block, buttons and
// behaviour (ResultSheet); what one sheet has of its own is told here: its format code, pages,
// result boxes with their captions and places, focus order, key rules, result store and
// procedures, reports and the few switches in which the sheets differ.
#include <QString>
#include <QStringList>
#include <vector>

namespace results {

// Geometry in twips (15 a pixel), inside the page that holds the control.
struct Twips {
    int left = 0, top = 0, width = 0, height = 315;
};

// What the field-kind factory (SheetFields) makes of a field.
enum class FieldKind {
    Text,     // a one-line result box that takes any text
    Numeric,  // a result box that takes digits, the point and backspace only
    MultiLine,  // a result box of several lines with a vertical scroll bar
    Caption,  // the bordered grey label beside a box
    Heading,  // a band over a block of boxes, without a box of its own
};

// One result box, txtResult(index): its caption, page and place.
struct BoxField {
    int index = 0;
    QString caption;       // the label beside it, exactly as shown; empty: the box shares a caption
    int page = 0;          // index of its page of tabResult
    Twips box;
    Twips label;           // width 0: no label of its own
    FieldKind kind = FieldKind::Text;
    QString printCaption;  // how the report names it when the caption alone does not
};

// A label band without a box.
struct HeadingField {
    QString text;
    int page = 0;
    Twips at;
};

// The rich text editors of a sheet: the interpretation editor and, on some sheets, a remarks editor.
enum class EditorKind {
    RichEditor,   // the rich text editor control (Quenbry.Textbox)
    RichTextBox,  // the plain rich text box, used through TextRTF
};
struct EditorField {
    QString name;  // objectName: "rtfDiagnosis", "txtOthers", "rtfOthers", "rtfRemarks"
    int page = 0;
    EditorKind kind = EditorKind::RichEditor;
    int rightMarginTwips = 0;  // where lines wrap; 0 at the editor's width
};

// The store a sheet saves to and reloads from, and how it is reached.
struct StoreProcedures {
    QString save;       // "RADIOLOGY..spOB_SaveResultWomens_OB"
    QString check;      // "RADIOLOGY..spOB_CheckIfWithResult"
    QString checkKind;  // "O" obstetric store, "T" gynaecologic store
    QString reload;     // "RADIOLOGY..spOB_GetResultWomen_OB"
};

// The first value of the store call and of the file-number statement.
enum class FirstValue {
    SectionCode,       // the literal "WC"
    DepartmentNumber,  // the global DepartmentNumber (an empty text)
    MammographyOrSection,  // "XM" for a mammography examination, else DeptRevenueID
    Empty,             // an empty text
};

// The property the request number is handed through. Every sheet loads the number it was handed
// when it was opened, whichever property took it.
enum class RequestNumberRoute {
    KeptInWindow,  // ResultRequestNum, which gives the number back
    Global,        // ResultRequestNum or RequestNum, neither of which gives it back
    RequestNumProperty,  // RequestNum, the property the result inquiry hands the number to
};

// The four save and print buttons, as a set.
enum SaveButton : unsigned {
    ButtonSave = 1,         // cmdSave "&Save"
    ButtonSaveVerify = 2,   // cmdSaveVerify "Save/&Verify"
    ButtonPrint = 4,        // cmdPrint "Save/&Print"
    ButtonPrintVerify = 8,  // cmdPrintVerify "Print/Verif&y"
    AllSaveButtons = 15,
};

// Enter in box `from` brings the page of box `to` to the front and gives `to` the focus.
struct Jump {
    int from = 0, to = 0;
};

struct SheetDescription {
    QString className;      // the window's documented name and objectName ("frmObstetrics")
    QString formType;       // the result format code ("2"); empty for a sheet no format serves
    bool writesFormType = true;  // the save's third statement sets the request's FormType
    QString title;          // the format's name, as its report heads it ("OBSTETRIC REPORT")
    int widthTwips = 9630, heightTwips = 7665;
    bool movesOnLoad = false;  // loading places the window at loadLeft, loadTop (twips)
    int loadLeft = 0, loadTop = 0;
    QStringList pages;      // captions of tabResult, in order

    std::vector<BoxField> boxes;  // txtResult(0) .. txtResult(N), in index order
    std::vector<HeadingField> headings;
    std::vector<EditorField> editors;  // the interpretation editor always; a remarks editor or none
    QString remarksEditor;  // objectName of the editor saved as value 18; empty: value 18 is empty
    QString remarksCaption = QStringLiteral("Others");  // how the printed result heads the remarks

    StoreProcedures store;
    FirstValue storeValue1 = FirstValue::DepartmentNumber;
    FirstValue fileNumValue1 = FirstValue::Empty;

    bool presetRadiologist = false;   // opening puts the default radiologist into the sonologist
    RequestNumberRoute requestNumber = RequestNumberRoute::Global;
    bool admittingDiagnosis = true;   // an in-patient's admitting diagnosis pre-fills the interpretation
    bool reloadRemarks = true;        // a reload puts the saved remarks back (when there is a remarks editor)
    bool closeAfterSave = false;      // "&Save" and "Save/&Verify" close the cleared sheet
    unsigned reenableOnNo = AllSaveButtons;  // what a No to "Abandon current entry?" enables again
    QString printReport;              // report file of "Save/&Print"
    QString printVerifyReport;        // report file of "Print/Verif&y"
    bool previousResult = true;       // "&Previous Result" opens the previous results
    QString previousButton = QStringLiteral("cmdPreviousResult");
    QString previousCaption = QStringLiteral("P&revious Result");
    bool apostropheToBacktick = true;  // the window turns a typed apostrophe into a backtick

    std::vector<int> tabOrder;    // the result boxes in focus order (Enter and Tab follow it)
    std::vector<Jump> jumps;
    std::vector<int> keepEnter;   // boxes in which Enter stays; a number naming no box never applies

    int boxCount() const { return int(boxes.size()); }
    const BoxField* box(int index) const;
    bool isNumeric(int index) const;
    bool keepsEnter(int index) const;
    const Jump* jumpFrom(int index) const;
    // The page that holds the interpretation editor.
    int interpretationPage() const;
    // How the printed result heads the interpretation: the caption of its page.
    QString interpretationCaption() const;
    // What is wrong with the description (boxes out of order, a focus order or jump naming no
    // box, an editor on no page ...); empty when it is consistent.
    QStringList problems() const;
};

// The obstetric result store (kind "O") and the gynaecologic one (kind "T"), as most sheets reach them.
StoreProcedures obstetricStore();
StoreProcedures gynecologicStore();

// Helpers for writing descriptions.
BoxField box(int index, const QString& caption, int page, Twips at, Twips label, FieldKind kind = FieldKind::Text);
// A one-line box with its caption to its left (no caption: no label of its own).
BoxField labelled(int index, const QString& caption, int page, int left, int top, int width, int labelLeft,
                  int labelWidth, FieldKind kind = FieldKind::Text);
// A column of captioned boxes one under another: the label at labelLeft, the box beside it.
void addColumn(SheetDescription& d, int page, const std::vector<std::pair<int, QString>>& boxes, int labelLeft,
               int labelWidth, int boxWidth, int top, int pitch = 330);
// The two-by-two amniotic fluid block under "TOTAL AFI" (boxes first .. first + 3): one caption on
// the sheet, and on the printed result each quadrant under a name of its own.
void nameAfiQuadrants(SheetDescription& d, int first);
// The first page's fetal survey and biometry that the biophysical profile and the congenital
// anomaly scan share; each sheet numbers its boxes its own way. Down the left, under " FETAL SURVEY",
// the survey (boxes 0 to 6) and the two-by-two amniotic fluid block 7 to 10 under "TOTAL AFI"; across
// the top of the right-hand block the dating row LMP, G/P and AOG; under "  FETAL BIOMETRY " the
// measures BPD, HC, AC, FL and OFD, each with its weeks beside it (printed as "BPD Weeks" ...).
struct FetalBiometryBoxes {
    int lmp = 0, gp = 0, aog = 0;
    struct Measure {
        int value = 0, weeks = 0;
    };
    Measure bpd, hc, ac, fl, ofd;
};
void addFetalSurveyAndBiometry(SheetDescription& d, const FetalBiometryBoxes& boxes);
// What the two twin sheets share: the sheet's `boxCount` boxes, of which across the top of the
// first page the dating row " LMP ", " G/P" and " AOG" (boxes 0 to 2), with the heading
// " I. FETAL SURVEY" under it; the obstetric store, called with the department number and filed
// under an empty revenue; no radiologist preset; the request number handed through
// CurrentResultRequestNum; no button enabled again by a No to "Abandon current entry?"; the
// Print/Verify report; the boxes focused in index order; Enter in box 19 going on to box 20.
void presetTwinSheet(SheetDescription& d, int boxCount);
// A box under a heading bar that carries its caption, both as wide as the box.
void addUnderHeading(SheetDescription& d, int page, int index, const QString& caption, Twips at,
                     FieldKind kind = FieldKind::Text);

// A grid of boxes: a caption at the left of each row, a head over each column. A row names one box
// per column; kSpanned makes the box to its left span that column too. Every box of a row but the
// first shares the row's caption; the print names a box by its row caption and its column.
struct GridColumn {
    QString head;       // the column head as shown ("TWIN - A"); empty: no head
    QString printName;  // what the print adds to the row caption ("Twin A weeks")
    int left = 0, width = 0;
};
constexpr int kSpanned = -1;
struct GridRow {
    QString caption;
    std::vector<int> boxes;
    int top = -1;  // -1: one pitch under the row before
};
void addGrid(SheetDescription& d, int page, const std::vector<GridColumn>& columns, const std::vector<GridRow>& rows,
             int captionLeft, int captionWidth, int headTop, int pitch = 330);

}  // namespace results
