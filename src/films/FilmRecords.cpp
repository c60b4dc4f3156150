/*
 * Reads and posts a request's seven film counts, used or wasted, through stored procedures, and
 * turns typed counts into whole numbers. Each kind has its own load and update procedure and its
 * own column names. load turns the first row into RequestFilms, and post sends the counts as
 * FilmCountValue texts. The write-back post pairs the loaded and saved counts as a db::ShownRecord
 * over kCountFields. It then rereads the store and writes the entered counts merged with the
 * current ones.
 */
#include "films/FilmRecords.h"

#include "common/Globals.h"
#include "db/Connection.h"
#include "db/ShownFields.h"

#include <utility>

namespace films {

// Examples: " 12 " gives 12 and "" gives 0, while "-3", "1.5" and "40000" give no count; the
// unicode check refuses non-ASCII digits that isDigit accepts.
std::optional<short> ReadFilmCount(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return short(0);
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
    bool ok = false;
    const int v = text.toInt(&ok);
    // A digit string too long for int makes toInt fail, so ok also covers overflow.
    if (!ok || v > 32767) return std::nullopt;
    return short(v);
}

LoadedCounts ReadFilmCounts(const std::array<QString, 7>& texts) {
    LoadedCounts counts;
    for (size_t i = 0; i < texts.size(); ++i) counts[i] = ReadFilmCount(texts[i]);
    return counts;
}

QString FilmCountValue(short count) {
    // -5 gives "-5" and 12 gives " 12": the blank stands where a minus sign would.
    return count < 0 ? QString::number(count) : QLatin1Char(' ') + QString::number(count);
}

db::Statement FilmRecords::loadStatement(FilmRecord kind, const QString& requestNum) {
    // The used-films procedure takes the request number alone; the waste one takes the department
    // number first.
    if (kind == FilmRecord::Used) return db::proc(QStringLiteral("RADIOLOGY..spOB_LoadRequest"), {requestNum});
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_LoadRequest_Waste"), {session().DepartmentNumber, requestNum});
}

db::Statement FilmRecords::postStatement(FilmRecord kind, const QString& requestNum, const FilmCounts& counts) {
    QVariantList values{session().DepartmentNumber, requestNum};
    // Argument order: department, request, then the seven counts in size order.
    for (short c : counts) values << FilmCountValue(c);
    return db::proc(kind == FilmRecord::Used ? QStringLiteral("RADIOLOGY..spRadio_UpdateFilmsUsed")
                                             : QStringLiteral("RADIOLOGY..spRadio_UpdateFilmsUsed_Waste"),
                    values);
}

RequestFilms FilmRecords::load(FilmRecord kind, const QString& requestNum) {
    RequestFilms r;
    db::Recordset rs = connection_.open(loadStatement(kind, requestNum));
    // With no row, Found stays false and every count text stays empty.
    if (rs.eof()) return r;
    r.Found = true;
    r.HospNum = rs.text("HospNum");
    r.RequestNum = rs.text("RequestNum");
    r.IDNum = rs.text("IDNum");
    r.LastName = rs.text("LastName");
    r.FirstName = rs.text("FirstName");
    r.MiddleName = rs.text("MiddleName");
    r.Code = rs.text("Code");
    r.Description = rs.text("Description");
    // The columns are Film1..Film7 for used films and FilmWaste1..FilmWaste7 for wasted ones.
    const QString column = kind == FilmRecord::Used ? QStringLiteral("Film%1") : QStringLiteral("FilmWaste%1");
    for (int i = 0; i < 7; ++i) {
        const QVariant v = rs.value(column.arg(i + 1));
        r.Counts[size_t(i)] = v.isNull() ? QStringLiteral("0") : db::Recordset::toText(v);
    }
    return r;
}

void FilmRecords::post(FilmRecord kind, const QString& requestNum, const FilmCounts& counts) {
    connection_.execute(postStatement(kind, requestNum, counts));
}

namespace {

QString countText(const std::optional<short>& count) { return count ? QString::number(*count) : QString(); }

// The count of the I-th size, under the size's name ("10x12"); a stored value that is no count is
// not given (neither shown nor compared, and written as entered).
template <size_t I>
constexpr db::ShownField<LoadedCounts> sizeField() {
    // The parts are the size's name, the count as text (empty when no count), the count read back
    // from text, and whether a count is held.
    return {kFilmSizes[I].size, [](const LoadedCounts& c) { return countText(c[I]); },
            [](LoadedCounts& c, const QString& t) { c[I] = ReadFilmCount(t); }, [](const LoadedCounts& c) { return c[I].has_value(); }};
}

template <size_t... I>
constexpr std::array<db::ShownField<LoadedCounts>, sizeof...(I)> sizeFields(std::index_sequence<I...>) {
    // Expands to one field per index, so kCountFields holds one field for each size, in size
    // order.
    return {sizeField<I>()...};
}

constexpr auto kCountFields = sizeFields(std::make_index_sequence<std::tuple_size_v<FilmCounts>>());

LoadedCounts loadedOf(const FilmCounts& counts) {
    LoadedCounts c;
    for (size_t i = 0; i < counts.size(); ++i) c[i] = counts[i];
    return c;
}

}  // namespace

std::span<const db::ShownField<LoadedCounts>> FilmRecords::Fields() { return kCountFields; }

db::ShownRecord FilmRecords::Shown(const LoadedCounts& loaded, const FilmCounts& saved) {
    // Each loaded count is paired with the entry at the same size in saved.
    return db::shownOf(kCountFields, loaded).enter(db::shownOf(kCountFields, loadedOf(saved)));
}

// The counts the dialog loaded are `expected`'s, each with its entry (Shown).
db::WriteBack FilmRecords::post(FilmRecord kind, const QString& requestNum, const LoadedCounts& /*loaded*/, const FilmCounts& saved,
                                const db::ShownRecord& expected) {
    LoadedCounts now{};
    // Fills now as a side effect, so the write step merges against the counts read in this
    // write-back, not those the dialog loaded.
    const auto reread = [&] {
        now = ReadFilmCounts(load(kind, requestNum).Counts);
        return db::shownOf(kCountFields, now);
    };
    // The sizes this edit changed are written as entered (but for one the user gave back to the
    // other workstation); the others as they stand now, so that sizes another workstation changed
    // meanwhile merge with them.
    return db::writeBackAsShown(connection_, expected, reread, [&] {
        const LoadedCounts merged = db::mergedOf(kCountFields, expected, loadedOf(saved), now);
        FilmCounts counts{};
        // A size whose merged value holds no count falls back to the entered count: merged {3,
        // none, …} with saved {3, 5, …} posts 3 and 5.
        for (size_t i = 0; i < counts.size(); ++i) counts[i] = merged[i].value_or(saved[i]);
        post(kind, requestNum, counts);
        return true;
    });
}

db::Statement RequestMasterQuery(int mode, const QString& text) {
    // The mode goes as text ("0" or "1"), and the search text is trimmed.
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_RequestMaster"), {QString::number(mode), session().DeptRevenueID, text.trimmed()});
}

db::Statement RequestFileQuery(const QString& hospNum) {
    return db::proc(QStringLiteral("RADIOLOGY..spRadio_RequestFile"), {hospNum, session().DeptRevenueID});
}

}  // namespace films
