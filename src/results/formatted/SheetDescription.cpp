/*
 * Answers queries on a sheet description and supplies the helpers that build one. The lookups scan
 * the description's vectors and return null, false or -1 when nothing matches, so callers may pass
 * any index. problems() cross-checks boxes, focus order, jumps, editors, headings, store and
 * reports, and lists each inconsistency as text. The builders write BoxField values into d.boxes
 * by index and grow the vector as needed, so boxes may be added in any order. A gap left by
 * growing stays a default box with index 0 and width 0 until it is filled, and problems() reports
 * it.
 */
#include "SheetDescription.h"

#include <algorithm>
#include <set>

namespace results {

// Any index outside 0 to boxCount() - 1, negative ones included, yields nullptr without touching
// the vector.
const BoxField* SheetDescription::box(int index) const {
    if (index < 0 || index >= boxCount()) return nullptr;
    return &boxes[size_t(index)];
}

bool SheetDescription::isNumeric(int index) const {
    const BoxField* b = box(index);
    // A missing box counts as not numeric.
    return b && b->kind == FieldKind::Numeric;
}

bool SheetDescription::keepsEnter(int index) const {
    // A plain linear search, so a value listed twice changes nothing.
    return std::find(keepEnter.begin(), keepEnter.end(), index) != keepEnter.end();
}

const Jump* SheetDescription::jumpFrom(int index) const {
    // Only the first jump whose from matches is returned; a later jump from the same box is never
    // reached.
    for (const Jump& j : jumps)
        if (j.from == index) return &j;
    return nullptr;
}

int SheetDescription::interpretationPage() const {
    // The interpretation editor is found by its objectName, not by its position. The first match
    // wins, and -1 means the sheet has none.
    for (const EditorField& e : editors)
        if (e.name == QLatin1String("rtfDiagnosis")) return e.page;
    return -1;
}

QString SheetDescription::interpretationCaption() const {
    // QStringList::value gives an empty string for -1 or any page out of range, so a sheet without
    // the interpretation editor gets an empty caption. Every '&' is removed, so " &Interpretation
    // " becomes "Interpretation".
    return QString(pages.value(interpretationPage())).remove(QLatin1Char('&')).trimmed();
}

QStringList SheetDescription::problems() const {
    QStringList out;
    // A page number is valid only from 0 to pages.size() - 1, so with no pages every box, editor
    // and heading is reported.
    const auto page = [&](int p) { return p >= 0 && p < pages.size(); };
    for (int i = 0; i < boxCount(); ++i) {
        const BoxField& b = boxes[size_t(i)];
        // Each box must sit at the place its index names. For example, a box with index 5 stored
        // at place 4 is reported as "box 5 stands at place 4".
        if (b.index != i) out << QStringLiteral("box %1 stands at place %2").arg(b.index).arg(i);
        if (!page(b.page)) out << QStringLiteral("box %1 is on no page").arg(b.index);
        // Caption and Heading are not result boxes; only Text, Numeric and MultiLine pass.
        if (b.kind != FieldKind::Text && b.kind != FieldKind::Numeric && b.kind != FieldKind::MultiLine) out << QStringLiteral("box %1 is no box").arg(i);
        if (b.box.width <= 0) out << QStringLiteral("box %1 has no width").arg(i);
    }
    // The set catches duplicates, because insert returns false the second time, and it also counts
    // the distinct entries that the size check below compares with boxCount().
    std::set<int> ordered;
    for (int i : tabOrder) {
        if (!box(i)) out << QStringLiteral("the focus order names box %1, which the sheet lacks").arg(i);
        if (!ordered.insert(i).second) out << QStringLiteral("the focus order names box %1 twice").arg(i);
    }
    if (int(ordered.size()) != boxCount()) out << QStringLiteral("the focus order leaves boxes out");
    for (const Jump& j : jumps) {
        if (!box(j.from) || !box(j.to)) out << QStringLiteral("the jump %1 to %2 names a box the sheet lacks").arg(j.from).arg(j.to);
    }
    // The sheet must have the editor named "rtfDiagnosis", since interpretationPage() finds it by
    // that name.
    if (interpretationPage() < 0) out << QStringLiteral("the sheet has no interpretation editor");
    for (const EditorField& e : editors)
        if (!page(e.page)) out << QStringLiteral("the editor %1 is on no page").arg(e.name);
    // An empty remarksEditor is allowed. A named one must match an editor's objectName exactly.
    if (!remarksEditor.isEmpty() &&
        std::none_of(editors.begin(), editors.end(), [&](const EditorField& e) { return e.name == remarksEditor; }))
        out << QStringLiteral("the remarks editor %1 is not among the editors").arg(remarksEditor);
    for (const HeadingField& h : headings)
        if (!page(h.page)) out << QStringLiteral("the heading \"%1\" is on no page").arg(h.text);
    // All four store fields are required; one message covers any number of them being empty.
    if (store.save.isEmpty() || store.check.isEmpty() || store.reload.isEmpty() || store.checkKind.isEmpty())
        out << QStringLiteral("the result store is not named");
    if (printReport.isEmpty() || printVerifyReport.isEmpty()) out << QStringLiteral("a report is not named");
    // formType may be empty only when writesFormType is off.
    if (writesFormType && formType.isEmpty()) out << QStringLiteral("the sheet writes a format code it does not have");
    return out;
}

// The values follow the order of StoreProcedures' fields: save, check, checkKind, reload.
StoreProcedures obstetricStore() {
    return {QStringLiteral("RADIOLOGY..spOB_SaveResultWomens_OB"), QStringLiteral("RADIOLOGY..spOB_CheckIfWithResult"),
            QStringLiteral("O"), QStringLiteral("RADIOLOGY..spOB_GetResultWomen_OB")};
}

// This store shares the check procedure with obstetricStore() and differs in the kind letter and
// in the save and reload procedures.
StoreProcedures gynecologicStore() {
    return {QStringLiteral("RADIOLOGY..spOB_SaveResultWomens"), QStringLiteral("RADIOLOGY..spOB_CheckIfWithResult"),
            QStringLiteral("T"), QStringLiteral("RADIOLOGY..spOB_GetResultWomen")};
}

// Packs the arguments into a BoxField and leaves printCaption empty.
BoxField box(int index, const QString& caption, int page, Twips at, Twips label, FieldKind kind) {
    BoxField b;
    b.index = index;
    b.caption = caption;
    b.page = page;
    b.box = at;
    b.label = label;
    b.kind = kind;
    return b;
}

BoxField labelled(int index, const QString& caption, int page, int left, int top, int width, int labelLeft,
                  int labelWidth, FieldKind kind) {
    // Label and box share a top and are one line, 315 twips, high. Without a caption the label is
    // all zeros, width 0 meaning no label of its own, and labelLeft and labelWidth are ignored.
    const Twips label = caption.isEmpty() ? Twips{0, 0, 0, 0} : Twips{labelLeft, top, labelWidth, 315};
    return box(index, caption, page, {left, top, width, 315}, label, kind);
}

void addColumn(SheetDescription& d, int page, const std::vector<std::pair<int, QString>>& boxes, int labelLeft,
               int labelWidth, int boxWidth, int top, int pitch) {
    // Boxes are stacked from top, pitch apart, in list order rather than index order. Each box
    // starts 30 twips right of its label's right edge, so labelLeft 30 and labelWidth 1875 put the
    // box at 1935. A box already at that index is replaced.
    int y = top;
    for (const auto& [index, caption] : boxes) {
        if (int(d.boxes.size()) <= index) d.boxes.resize(size_t(index) + 1);
        d.boxes[size_t(index)] = box(index, caption, page, {labelLeft + labelWidth + 30, y, boxWidth, 315},
                                     {labelLeft, y, labelWidth, 315});
        y += pitch;
    }
}

namespace {

// Grows boxes so the index fits and returns the slot by reference for the caller to overwrite. The
// reference holds only until the vector next grows.
BoxField& place(SheetDescription& d, int index) {
    if (int(d.boxes.size()) <= index) d.boxes.resize(size_t(index) + 1);
    return d.boxes[size_t(index)];
}

}  // namespace

void nameAfiQuadrants(SheetDescription& d, int first) {
    // Gives boxes first to first + 3 the print names "AFI Quadrant 1" to "AFI Quadrant 4", leaving
    // their sheet captions alone. Those boxes must already exist, because unlike place() this does
    // not grow the vector.
    for (int q = 0; q < 4; ++q) d.boxes[size_t(first + q)].printCaption = QStringLiteral("AFI Quadrant %1").arg(q + 1);
}

void presetTwinSheet(SheetDescription& d, int boxCount) {
    // Resizing first drops any boxes past boxCount and leaves default boxes for the sheet to fill;
    // boxes 0 to 2 are then replaced.
    d.boxes.resize(size_t(boxCount));
    d.boxes[0] = labelled(0, QStringLiteral(" LMP "), 0, 1350, 120, 1665, 30, 1305);
    d.boxes[1] = labelled(1, QStringLiteral(" G/P"), 0, 4350, 120, 1665, 3030, 1305);
    d.boxes[2] = labelled(2, QStringLiteral(" AOG"), 0, 7350, 120, 1935, 6030, 1305);
    d.headings = {{QStringLiteral(" I. FETAL SURVEY"), 0, {30, 660, 2595, 315}}};
    d.store = obstetricStore();
    d.storeValue1 = FirstValue::DepartmentNumber;
    d.fileNumValue1 = FirstValue::Empty;
    d.presetRadiologist = false;
    d.requestNumber = RequestNumberRoute::Global;
    d.reenableOnNo = 0;
    d.printVerifyReport = QStringLiteral("RadioResultWomens.rpt");
    // Rebuilds the focus order as 0, 1, ..., boxCount - 1, discarding any earlier order.
    d.tabOrder.clear();
    for (int i = 0; i < boxCount; ++i) d.tabOrder.push_back(i);
    // This single jump replaces any jumps set before.
    d.jumps = {{19, 20}};
}

void addFetalSurveyAndBiometry(SheetDescription& d, const FetalBiometryBoxes& boxes) {
    const auto s = [](const char* text) { return QString::fromLatin1(text); };
    // put overwrites whatever box stood at the index, growing the vector as needed. The
    // FetalBiometryBoxes indices decide where the dating row and the measures land.
    const auto put = [&d](BoxField b) { place(d, b.index) = std::move(b); };
    const FieldKind afi = FieldKind::Numeric;
    const char* const survey[] = {"  Presentation ", "  No. of Fetuses ", "  FHB ", "  Amn. Fluid Index ", "  Fetal Sex",
                                  "  Placenta Grade", "  Placenta Position"};
    // The seven survey boxes run down from top 480 in steps of 330, so box 6 sits at 2460, and the
    // AFI block follows at 2790 and 3120.
    for (int i = 0; i < 7; ++i) put(labelled(i, s(survey[i]), 0, 1920, 480 + 330 * i, 2370, 30, 1875));
    put(labelled(7, s("  TOTAL AFI"), 0, 1920, 2790, 1140, 30, 1875, afi));
    // Boxes 8 to 10 get no caption and so no label, leaving "TOTAL AFI" beside box 7 as the
    // block's only caption.
    put(labelled(8, QString(), 0, 3090, 2790, 1185, 0, 0, afi));
    put(labelled(9, QString(), 0, 1920, 3120, 1140, 0, 0, afi));
    put(labelled(10, QString(), 0, 3090, 3120, 1185, 0, 0, afi));
    // This must follow the four AFI boxes, because nameAfiQuadrants does not grow the vector.
    nameAfiQuadrants(d, 7);
    put(labelled(boxes.lmp, s("  LMP"), 0, 5070, 150, 765, 4320, 750));
    put(labelled(boxes.gp, s("  G/P"), 0, 6540, 150, 795, 5850, 690));
    put(labelled(boxes.aog, s("  AOG"), 0, 8130, 150, 1125, 7350, 780));
    const std::pair<const char*, FetalBiometryBoxes::Measure> measures[] = {
        {"  BPD", boxes.bpd}, {"  HC", boxes.hc}, {"  AC", boxes.ac}, {"  FL", boxes.fl}, {"  OFD", boxes.ofd}};
    int top = 810;
    // Each measure takes a row 330 twips below the last, starting at 810: BPD at 810, HC at 1140
    // and so on down to OFD at 2130.
    for (const auto& [caption, measure] : measures) {
        put(labelled(measure.value, s(caption), 0, 5190, top, 1635, 4320, 855));
        put(labelled(measure.weeks, s(" Weeks"), 0, 7770, top, 1515, 6840, 915));
        // The weeks box shows only " Weeks" on the sheet, so its print name puts the trimmed
        // measure in front: "  BPD" gives "BPD Weeks".
        d.boxes[size_t(measure.weeks)].printCaption = s(caption).trimmed() + QStringLiteral(" Weeks");
        top += 330;
    }
    // Headings are appended, so any headings the sheet set earlier are kept.
    d.headings.push_back({s(" FETAL SURVEY"), 0, {30, 150, 4260, 315}});
    d.headings.push_back({s("  FETAL BIOMETRY "), 0, {4320, 480, 4950, 315}});
}

void addUnderHeading(SheetDescription& d, int page, int index, const QString& caption, Twips at, FieldKind kind) {
    // The label is the heading bar directly above the box, with the same left and width and ending
    // where the box begins: a box at top 1000 gets a label at top 685.
    place(d, index) = box(index, caption, page, at, {at.left, at.top - 315, at.width, 315}, kind);
}

void addGrid(SheetDescription& d, int page, const std::vector<GridColumn>& columns, const std::vector<GridRow>& rows,
             int captionLeft, int captionWidth, int headTop, int pitch) {
    // A column without a head adds no heading but still takes boxes.
    for (const GridColumn& c : columns)
        if (!c.head.isEmpty()) d.headings.push_back({c.head, page, {c.left, headTop, c.width, 315}});
    int y = headTop;
    for (const GridRow& row : rows) {
        // A row with its own top sets y. Otherwise it sits one pitch below the row before, and the
        // first row sits one pitch below headTop.
        y = row.top >= 0 ? row.top : y + pitch;
        bool first = true;
        // Columns beyond the row's boxes, and boxes beyond the columns, are skipped.
        for (size_t c = 0; c < row.boxes.size() && c < columns.size(); ++c) {
            const int index = row.boxes[c];
            if (index == kSpanned) continue;
            int width = columns[c].width;
            // Widens the box over each following kSpanned column, from this column's left to the
            // right edge of the last spanned one. Columns at 1000 and 2000, each 900 wide, give a
            // box 1900 wide.
            for (size_t n = c + 1; n < row.boxes.size() && n < columns.size() && row.boxes[n] == kSpanned; ++n)
                width = columns[n].left + columns[n].width - columns[c].left;
            // Only the first real box of a row gets the row caption and a label. A row that starts
            // with kSpanned gives the caption to its first real box.
            const Twips label = first ? Twips{captionLeft, y, captionWidth, 315} : Twips{0, 0, 0, 0};
            BoxField& b = place(d, index);
            // Grid boxes always take the default Text kind.
            b = box(index, first ? row.caption : QString(), page, {columns[c].left, y, width, 315}, label);
            // Every box, the first included, is printed as the row caption plus the column name:
            // "BPD" and "Twin A weeks" give "BPD, Twin A weeks".
            b.printCaption = row.caption.trimmed() + QStringLiteral(", ") + columns[c].printName;
            first = false;
        }
    }
}

}  // namespace results
