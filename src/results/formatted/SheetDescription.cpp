#include "SheetDescription.h"

#include <algorithm>
#include <set>

namespace results {

const BoxField* SheetDescription::box(int index) const {
    if (index < 0 || index >= boxCount()) return nullptr;
    return &boxes[size_t(index)];
}

bool SheetDescription::isNumeric(int index) const {
    const BoxField* b = box(index);
    return b && b->kind == FieldKind::Numeric;
}

bool SheetDescription::keepsEnter(int index) const {
    return std::find(keepEnter.begin(), keepEnter.end(), index) != keepEnter.end();
}

const Jump* SheetDescription::jumpFrom(int index) const {
    for (const Jump& j : jumps)
        if (j.from == index) return &j;
    return nullptr;
}

int SheetDescription::interpretationPage() const {
    for (const EditorField& e : editors)
        if (e.name == QLatin1String("rtfDiagnosis")) return e.page;
    return -1;
}

QString SheetDescription::interpretationCaption() const {
    return QString(pages.value(interpretationPage())).remove(QLatin1Char('&')).trimmed();
}

QStringList SheetDescription::problems() const {
    QStringList out;
    const auto page = [&](int p) { return p >= 0 && p < pages.size(); };
    for (int i = 0; i < boxCount(); ++i) {
        const BoxField& b = boxes[size_t(i)];
        if (b.index != i) out << QStringLiteral("box %1 stands at place %2").arg(b.index).arg(i);
        if (!page(b.page)) out << QStringLiteral("box %1 is on no page").arg(b.index);
        if (b.kind != FieldKind::Text && b.kind != FieldKind::Numeric && b.kind != FieldKind::MultiLine) out << QStringLiteral("box %1 is no box").arg(i);
        if (b.box.width <= 0) out << QStringLiteral("box %1 has no width").arg(i);
    }
    std::set<int> ordered;
    for (int i : tabOrder) {
        if (!box(i)) out << QStringLiteral("the focus order names box %1, which the sheet lacks").arg(i);
        if (!ordered.insert(i).second) out << QStringLiteral("the focus order names box %1 twice").arg(i);
    }
    if (int(ordered.size()) != boxCount()) out << QStringLiteral("the focus order leaves boxes out");
    for (const Jump& j : jumps) {
        if (!box(j.from) || !box(j.to)) out << QStringLiteral("the jump %1 to %2 names a box the sheet lacks").arg(j.from).arg(j.to);
    }
    if (interpretationPage() < 0) out << QStringLiteral("the sheet has no interpretation editor");
    for (const EditorField& e : editors)
        if (!page(e.page)) out << QStringLiteral("the editor %1 is on no page").arg(e.name);
    if (!remarksEditor.isEmpty() &&
        std::none_of(editors.begin(), editors.end(), [&](const EditorField& e) { return e.name == remarksEditor; }))
        out << QStringLiteral("the remarks editor %1 is not among the editors").arg(remarksEditor);
    for (const HeadingField& h : headings)
        if (!page(h.page)) out << QStringLiteral("the heading \"%1\" is on no page").arg(h.text);
    if (store.save.isEmpty() || store.check.isEmpty() || store.reload.isEmpty() || store.checkKind.isEmpty())
        out << QStringLiteral("the result store is not named");
    if (printReport.isEmpty() || printVerifyReport.isEmpty()) out << QStringLiteral("a report is not named");
    if (writesFormType && formType.isEmpty()) out << QStringLiteral("the sheet writes a format code it does not have");
    return out;
}

StoreProcedures obstetricStore() {
    return {QStringLiteral("RADIOLOGY..spOB_SaveResultWomens_OB"), QStringLiteral("RADIOLOGY..spOB_CheckIfWithResult"),
            QStringLiteral("O"), QStringLiteral("RADIOLOGY..spOB_GetResultWomen_OB")};
}

StoreProcedures gynecologicStore() {
    return {QStringLiteral("RADIOLOGY..spOB_SaveResultWomens"), QStringLiteral("RADIOLOGY..spOB_CheckIfWithResult"),
            QStringLiteral("T"), QStringLiteral("RADIOLOGY..spOB_GetResultWomen")};
}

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
    const Twips label = caption.isEmpty() ? Twips{0, 0, 0, 0} : Twips{labelLeft, top, labelWidth, 315};
    return box(index, caption, page, {left, top, width, 315}, label, kind);
}

void addColumn(SheetDescription& d, int page, const std::vector<std::pair<int, QString>>& boxes, int labelLeft,
               int labelWidth, int boxWidth, int top, int pitch) {
    int y = top;
    for (const auto& [index, caption] : boxes) {
        if (int(d.boxes.size()) <= index) d.boxes.resize(size_t(index) + 1);
        d.boxes[size_t(index)] = box(index, caption, page, {labelLeft + labelWidth + 30, y, boxWidth, 315},
                                     {labelLeft, y, labelWidth, 315});
        y += pitch;
    }
}

namespace {

BoxField& place(SheetDescription& d, int index) {
    if (int(d.boxes.size()) <= index) d.boxes.resize(size_t(index) + 1);
    return d.boxes[size_t(index)];
}

}  // namespace

void nameAfiQuadrants(SheetDescription& d, int first) {
    for (int q = 0; q < 4; ++q) d.boxes[size_t(first + q)].printCaption = QStringLiteral("AFI Quadrant %1").arg(q + 1);
}

void addUnderHeading(SheetDescription& d, int page, int index, const QString& caption, Twips at, FieldKind kind) {
    place(d, index) = box(index, caption, page, at, {at.left, at.top - 315, at.width, 315}, kind);
}

void addGrid(SheetDescription& d, int page, const std::vector<GridColumn>& columns, const std::vector<GridRow>& rows,
             int captionLeft, int captionWidth, int headTop, int pitch) {
    for (const GridColumn& c : columns)
        if (!c.head.isEmpty()) d.headings.push_back({c.head, page, {c.left, headTop, c.width, 315}});
    int y = headTop;
    for (const GridRow& row : rows) {
        y = row.top >= 0 ? row.top : y + pitch;
        bool first = true;
        for (size_t c = 0; c < row.boxes.size() && c < columns.size(); ++c) {
            const int index = row.boxes[c];
            if (index == kSpanned) continue;
            int width = columns[c].width;
            for (size_t n = c + 1; n < row.boxes.size() && n < columns.size() && row.boxes[n] == kSpanned; ++n)
                width = columns[n].left + columns[n].width - columns[c].left;
            const Twips label = first ? Twips{captionLeft, y, captionWidth, 315} : Twips{0, 0, 0, 0};
            BoxField& b = place(d, index);
            b = box(index, first ? row.caption : QString(), page, {columns[c].left, y, width, 315}, label);
            b.printCaption = row.caption.trimmed() + QStringLiteral(", ") + columns[c].printName;
            first = false;
        }
    }
}

}  // namespace results
