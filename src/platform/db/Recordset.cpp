/*
 * Keeps a result's cells column by column, as a one-byte tag and an eight-byte payload per row.
 * Texts of up to eight bytes sit in the payload itself. Longer ones go in the column's byte
 * buffer, addressed by offset and length, and a 64-slot cache lets a repeated text share its
 * bytes. Anything else goes to a side list of QVariants. The buffers grow through the Block
 * helpers: malloc for small blocks, mmap and mremap for large ones, with pages made ready a run at
 * a time. Recordset pairs the column names with a column vector that copies share until one of
 * them writes, a cursor, and an optional update target whose pending values update() hands to the
 * connection before storing them in the columns.
 */
#include "Recordset.h"

#include "Connection.h"
#include "Memory.h"

#include <QLocale>
#include <bit>
#include <cmath>
#include <sys/mman.h>
#include <unistd.h>

namespace db {
namespace {

// A payload for a long text packs its offset in the high 40 bits and its length in the low 24. So
// a text may be at most 16,777,215 bytes long and start at most 2^40 - 1 bytes into the buffer.
constexpr quint64 kLengthBits = 24;
constexpr size_t kShortText = sizeof(quint64);
constexpr quint64 kLongestText = (quint64(1) << kLengthBits) - 1;
constexpr quint64 kFarthestText = (quint64(1) << (64 - kLengthBits)) - 1;

// A date in the form it is stored in, read without the general parser (and without a time-zone
// lookup for each cell): "yyyy-MM-dd", or "yyyy-MM-dd hh:mm:ss" followed by anything.
bool storedDate(const char* p, qsizetype n, QDate& date, QTime& time) {
    // Reads `count` ASCII digits starting at `at`, failing at the first non-digit; "0042" gives
    // 42.
    auto digits = [p](int at, int count, int& out) {
        out = 0;
        for (int i = at; i < at + count; ++i) {
            if (p[i] < '0' || p[i] > '9') return false;
            out = out * 10 + (p[i] - '0');
        }
        return true;
    };
    // Exactly 10 bytes (date only) or at least 19 (date and time); lengths 11 to 18 are refused,
    // which keeps every index read below inside the text.
    if (n != 10 && n < 19) return false;
    int y, m, d, hh = 0, mm = 0, ss = 0;
    if (p[4] != '-' || p[7] != '-' || !digits(0, 4, y) || !digits(5, 2, m) || !digits(8, 2, d)) return false;
    if (n >= 19 && (p[10] != ' ' || p[13] != ':' || p[16] != ':' || !digits(11, 2, hh) || !digits(14, 2, mm) || !digits(17, 2, ss)))
        return false;
    // An out-of-range part, such as month 13 or hour 25, makes the QDate or QTime invalid, so the
    // cell stays text.
    date = QDate(y, m, d);
    time = QTime(hh, mm, ss);
    return date.isValid() && time.isValid();
}

// A date column's text as read: a date when it has the stored form, the text otherwise.
QVariant dateOrText(const QByteArray& b) {
    QDate date;
    QTime time;
    if (storedDate(b.constData(), b.size(), date, time)) return QDateTime(date, time);
    QString s = QString::fromUtf8(b);
    // Only a text of ten or more bytes with a dash at index 4 is offered to the parser, which sees
    // at most its first 19 characters.
    if (b.size() >= 10 && b[4] == '-') {
        // Any other form the general parser still takes.
        QDateTime dt = QDateTime::fromString(s.left(19), b.size() >= 19 ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
        if (dt.isValid()) return dt;
    }
    return s;
}

// Expects v in 0..99.
void twoDigits(QString& out, int v) {
    out += QLatin1Char(char('0' + v / 10));
    out += QLatin1Char(char('0' + v % 10));
}

// A short text kept in the payload: its bytes, the rest zero (it holds no zero byte itself).
QString shortText(const quint64& payload) {
    // The payload's bytes in memory order; the first zero byte ends the text, and when there is
    // none all eight bytes are text.
    const char* p = reinterpret_cast<const char*>(&payload);
    const void* end = std::memchr(p, 0, kShortText);
    return QString::fromUtf8(p, end ? static_cast<const char*>(end) - p : qsizetype(kShortText));
}

// Where a text may have been met before (its length and first and last bytes).
size_t recentSlot(const char* p, size_t n) {
    // Mixes the first eight bytes, the last eight (only when the text is longer than eight bytes)
    // and the length, then keeps the top 6 bits: a slot from 0 to 63. Different texts may share a
    // slot; the caller compares the bytes.
    quint64 head = 0, tail = 0;
    std::memcpy(&head, p, std::min(n, kShortText));
    if (n > kShortText) std::memcpy(&tail, p + n - kShortText, kShortText);
    quint64 h = (head ^ (tail * 0x9E3779B97F4A7C15ull) ^ n) * 0xFF51AFD7ED558CCDull;
    return size_t(h >> 58);  // 64 slots
}

// Mapped blocks are whole pages; smaller ones come from malloc. Under AddressSanitizer every
// block comes from malloc, so that it is watched.
constexpr size_t kMapFrom = platform::kAddressSanitizer ? size_t(-1) : 128 * 1024;

// Asked of the system once, then kept.
size_t pageSize() {
    static const size_t size = size_t(sysconf(_SC_PAGESIZE));
    return size;
}

}  // namespace

namespace detail {

void growBlock(Block& block, size_t bytes, size_t used) {
    // Under 128 KiB a block stays with realloc; once mapped it stays mapped. Under
    // AddressSanitizer kMapFrom is the largest size_t, so this branch is always taken.
    if (bytes < kMapFrom && !block.mapped) {
        void* p = std::realloc(block.data, bytes);
        if (!p) throw std::bad_alloc();
        block.data = p;
        block.bytes = bytes;
        return;
    }
    const size_t page = pageSize();
    // Rounded up to whole pages: 200,000 bytes with 4096-byte pages becomes 49 pages, 200,704
    // bytes.
    bytes = (bytes + page - 1) / page * page;
    void* p = MAP_FAILED;
#ifdef MREMAP_MAYMOVE
    // mremap may move the pages without copying them; where it is missing or fails, a fresh
    // mapping is made and the used bytes are copied.
    if (block.mapped) p = mremap(block.data, block.bytes, bytes, MREMAP_MAYMOVE);
#endif
    if (p == MAP_FAILED) {
        p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        if (used) std::memcpy(p, block.data, used);
        freeBlock(block);
        // freeBlock clears the whole Block, so `ready` must be set after it. The pages wholly
        // covered by the copy were written: with 10,000 used bytes and 4096-byte pages, ready is
        // 8192.
        block.ready = used / page * page;  // the pages just written are in place
    }
    block.data = p;
    block.bytes = bytes;
    block.mapped = true;
}

void prepareBlock(Block& block, size_t bytes) noexcept {
    constexpr size_t kRun = 64 * 1024;
    if (bytes <= block.ready) return;
    const size_t page = pageSize();
    // Rounded down to a page because madvise needs a page-aligned start.
    const size_t from = block.ready / page * page;
    // At least a 64 KiB run past `from`, in whole pages, never past capacity. With ready 0, 100
    // bytes asked and room enough, 65,536 bytes are made ready.
    const size_t to = std::min(block.bytes, (std::max(bytes, from + kRun) + page - 1) / page * page);
#ifdef MADV_POPULATE_WRITE
    // A system that cannot (before Linux 5.14) faults the pages in one by one as they are written.
    if (madvise(static_cast<char*>(block.data) + from, to - from, MADV_POPULATE_WRITE) != 0) {
        // On failure the whole block counts as ready, so no further madvise is tried; the pages
        // then fault in as they are written.
        block.ready = block.bytes;
        return;
    }
#endif
    block.ready = to;
}

void freeBlock(Block& block) noexcept {
    if (block.mapped) munmap(block.data, block.bytes);
    else std::free(block.data);
    block = Block{};
}

}  // namespace detail

void ResultColumn::reserve(size_t rows) {
    tags_.reserve(rows);
    payload_.reserve(rows);
}

// The double's exact bits, which value() casts back.
void ResultColumn::appendReal(double v) { push(Real, std::bit_cast<quint64>(v)); }

void ResultColumn::appendText(const char* utf8, qsizetype bytes, bool dateText, RecentTexts* recent) {
    const auto n = size_t(bytes);
    // A text of up to eight bytes is never a date in the stored form: it reads back as itself.
    if (n <= kShortText && !std::memchr(utf8, 0, n)) {
        quint64 payload = 0;
        std::memcpy(&payload, utf8, n);
        return push(ShortText, payload);
    }
    const Tag tag = dateText ? DateText : Text;
    quint64* slot = recent ? &recent->seen[recentSlot(utf8, n)] : nullptr;
    // A nonzero slot is a stored payload; even a text at offset 0 has a length of at least 9
    // there. On a match of length and bytes the row reuses the same offset, and the tag comes from
    // this call.
    if (slot && *slot && (*slot & kLongestText) == n && std::memcmp(texts_.data() + (*slot >> kLengthBits), utf8, n) == 0)
        return push(tag, *slot);
    const auto offset = quint64(texts_.size());
    // A text too long for 24 bits, or a buffer past 40 bits, is converted now and kept in others_,
    // with its index as the payload; it is not cached.
    if (quint64(bytes) > kLongestText || offset > kFarthestText) {
        const QByteArray b(utf8, bytes);
        QVariant v = dateText ? dateOrText(b) : QVariant(QString::fromUtf8(b));
        push(Other, others_.size());
        others_.push_back(std::move(v));
        return;
    }
    texts_.append(utf8, n);
    const quint64 payload = (offset << kLengthBits) | quint64(bytes);
    // The slot now names the newest text that hashed to it.
    if (slot) *slot = payload;
    push(tag, payload);
}

void ResultColumn::append(const QVariant& v) {
    // A Null placeholder is pushed first so that store can overwrite a row the same way for append
    // and set.
    push(Null, 0);
    store(size() - 1, v);
}

void ResultColumn::set(size_t row, const QVariant& v) { store(row, v); }

// Shrinking drops rows; new rows get tag Null and payload 0.
void ResultColumn::resize(size_t rows) {
    tags_.resize(rows, Null);
    payload_.resize(rows, 0);
}

void ResultColumn::store(size_t row, const QVariant& v) {
    auto put = [&](Tag tag, quint64 payload) {
        tags_[row] = tag;
        payload_[row] = payload;
    };
    // An invalid QVariant becomes Null. A typed null is valid but isNull, so it falls through to
    // Other and keeps its type.
    if (!v.isValid()) return put(Null, 0);
    if (!v.isNull()) {
        switch (v.typeId()) {
        case QMetaType::Bool: return put(Bool, v.toBool() ? 1 : 0);
        // Sign-extended to 64 bits; value() narrows it back to int.
        case QMetaType::Int: return put(Int, quint64(qint64(v.toInt())));
        case QMetaType::LongLong: return put(Long, quint64(v.toLongLong()));
        case QMetaType::Double: return put(Real, std::bit_cast<quint64>(v.toDouble()));
        // Stored as Text even when short, and without the cache. Setting an existing row appends
        // new bytes and leaves the old ones in the buffer.
        case QMetaType::QString: {
            const QByteArray b = v.toString().toUtf8();
            const auto offset = quint64(texts_.size());
            if (quint64(b.size()) > kLongestText || offset > kFarthestText) break;
            texts_.append(b.constData(), size_t(b.size()));
            return put(Text, (offset << kLengthBits) | quint64(b.size()));
        }
        default: break;
        }
    }
    // Typed nulls and every other kind are kept as they are.
    put(Other, others_.size());
    others_.push_back(v);
}

// fromRawData does not copy: the array points into texts_ and is only good until the buffer grows,
// so every caller converts it at once.
QByteArray ResultColumn::bytes(size_t row) const {
    const quint64 p = payload_[row];
    return QByteArray::fromRawData(texts_.data() + (p >> kLengthBits), qsizetype(p & kLongestText));
}

QVariant ResultColumn::value(size_t row) const {
    const quint64 p = payload_[row];
    switch (tag(row)) {
    case Null: return {};
    case Int: return int(qint64(p));
    case Long: return qlonglong(p);
    case Real: return std::bit_cast<double>(p);
    case Bool: return p != 0;
    case Text: return QString::fromUtf8(bytes(row));
    case ShortText: return shortText(payload_[row]);
    case DateText: return dateOrText(bytes(row));
    case Other: break;
    }
    // For Other the payload is an index into others_.
    return others_[size_t(p)];
}

QString ResultColumn::text(size_t row) const {
    const quint64 p = payload_[row];
    switch (tag(row)) {
    case Null: return {};
    // Int and Long both print the payload as a signed 64-bit number.
    case Int: case Long: return QString::number(qint64(p));
    case Bool: return p ? QStringLiteral("True") : QStringLiteral("False");
    case Text: return QString::fromUtf8(bytes(row));
    case ShortText: return shortText(payload_[row]);
    // Formats a stored date by hand to the same text toText gives for a QDateTime. 13:05:09 gives
    // " 1:05:09 PM"; hour 0 with minutes gives 12 and AM. A text not in the stored form falls
    // through to toText(value(row)).
    case DateText: {
        const QByteArray b = bytes(row);
        QDate date;
        QTime time;
        if (!storedDate(b.constData(), b.size(), date, time)) break;
        // MM/dd/yyyy, and h:mm:ss AM/PM when the time is not midnight.
        QString out;
        out.reserve(22);
        twoDigits(out, date.month());
        out += QLatin1Char('/');
        twoDigits(out, date.day());
        out += QLatin1Char('/');
        // The year is the stored text's first four bytes.
        out += QLatin1String(b.constData(), 4);
        if (time == QTime(0, 0)) return out;
        const int h12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        out += QLatin1Char(' ');
        out += QString::number(h12);
        out += QLatin1Char(':');
        twoDigits(out, time.minute());
        out += QLatin1Char(':');
        twoDigits(out, time.second());
        out += time.hour() < 12 ? QLatin1String(" AM") : QLatin1String(" PM");
        return out;
    }
    // Real goes through toText for its whole-number rule.
    case Real: case Other: break;
    }
    return Recordset::toText(value(row));
}

Recordset::Recordset() : data_(std::make_shared<std::vector<ResultColumn>>()) {}

Recordset::Recordset(QStringList columns, std::vector<QVariant> cells)
    : columns_(std::move(columns)), data_(std::make_shared<std::vector<ResultColumn>>(size_t(columns_.size()))) {
    // Rows are the cells divided by the columns, rounded down; leftover cells are ignored, and
    // with no columns there are no rows.
    rowCount_ = columns_.isEmpty() ? 0 : int(cells.size() / size_t(columns_.size()));
    auto& data = *data_;
    for (auto& column : data) column.reserve(size_t(rowCount_));
    // Cells come row by row, so cell i goes to column i mod count: with 2 columns, cells a, b, c,
    // d put a and c in column 0.
    for (size_t i = 0; i < size_t(rowCount_) * size_t(columns_.size()); ++i) data[i % data.size()].append(cells[i]);
}

Recordset Recordset::fromColumns(QStringList columns, std::vector<ResultColumn> data) {
    Recordset rs;
    rs.columns_ = std::move(columns);
    // The columns are made as many as the names, adding empty ones or dropping extras; the row
    // count is taken from the first column.
    data.resize(size_t(rs.columns_.size()));
    rs.rowCount_ = data.empty() ? 0 : int(data[0].size());
    *rs.data_ = std::move(data);
    return rs;
}

Recordset Recordset::columnsAt(const std::vector<int>& positions, QStringList names) const {
    std::vector<ResultColumn> data;
    data.reserve(positions.size());
    // Whole columns are copied. The result has no update target, so it cannot be updated.
    for (int p : positions) data.push_back((*data_)[size_t(p)]);
    Recordset rs = fromColumns(std::move(names), std::move(data));
    // The row count is taken from this recordset, so it holds even when no positions are given.
    rs.rowCount_ = rowCount_;
    return rs;
}

std::vector<QVariant> Recordset::row(int r) const {
    std::vector<QVariant> out;
    out.reserve(data_->size());
    for (const ResultColumn& c : *data_) out.push_back(c.value(size_t(r)));
    return out;
}

int Recordset::fieldIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// pos_ starts at 0, so the first row reads without moveFirst; reading before the first row or past
// the last throws.
void Recordset::checkPosition() const {
    if (pos_ < 0 || pos_ >= rowCount_)
        throw Error(QStringLiteral("There is no current record (the list is empty or at its end)."), ErrorKind::NoCurrentRecord);
}

QVariant Recordset::value(int field) const {
    checkPosition();
    if (field < 0 || field >= columns_.size())
        throw Error(QStringLiteral("The result has no field number %1.").arg(field), ErrorKind::MissingObject);
    // While an edit is open, a changed field reads its pending value; the others read from the
    // columns.
    if (target_ && !target_->pending.empty() && target_->changed[field]) return target_->pending[field];
    return cell(pos_, field);
}

QVariant Recordset::value(const QString& field) const {
    int i = fieldIndex(field);
    if (i < 0) throw Error(QStringLiteral("The result has no field named %1.").arg(field), ErrorKind::MissingObject);
    return value(i);
}

QString Recordset::text(int field) const {
    checkPosition();
    if (field < 0 || field >= columns_.size())
        throw Error(QStringLiteral("The result has no field number %1.").arg(field), ErrorKind::MissingObject);
    if (target_ && !target_->pending.empty() && target_->changed[field]) return toText(target_->pending[field]);
    return cellText(pos_, field);
}

QString Recordset::text(const QString& field) const {
    int i = fieldIndex(field);
    if (i < 0) throw Error(QStringLiteral("The result has no field named %1.").arg(field), ErrorKind::MissingObject);
    return text(i);
}

QString Recordset::toText(const QVariant& v) {
    if (v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString();
    case QMetaType::Double:
    case QMetaType::Float: {
        double d = v.toDouble();
        // A finite whole number under 1e15 prints as an integer (3.0 gives "3"); any other value
        // prints with up to 15 significant digits, so 0.1 + 0.2 gives "0.3".
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qlonglong(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    case QMetaType::QDateTime: {
        QDateTime dt = v.toDateTime();
        if (dt.time() == QTime(0, 0)) return dt.toString(QStringLiteral("MM/dd/yyyy"));
        // The C locale keeps AM/PM in English; h has no leading zero.
        return QLocale::c().toString(dt, QStringLiteral("MM/dd/yyyy h:mm:ss AP"));
    }
    default: return v.toString();
    }
}

double Recordset::toNumber(const QVariant& v) {
    if (v.isNull()) return 0;
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::LongLong:
    case QMetaType::UInt: case QMetaType::ULongLong: return v.toDouble();
    // True is -1, as in the classic runtime.
    case QMetaType::Bool: return v.toBool() ? -1 : 0;
    default: break;
    }
    // The number the text begins with, as Val() reads it.
    const QString s = v.toString().trimmed();
    int end = 0;
    if (end < s.size() && (s[end] == QLatin1Char('-') || s[end] == QLatin1Char('+'))) ++end;
    while (end < s.size() && (s[end].isDigit() || s[end] == QLatin1Char('.') || s[end] == QLatin1Char(','))) ++end;
    QString digits = s.left(end);
    digits.remove(QLatin1Char(','));
    bool ok = false;
    double d = digits.toDouble(&ok);
    return ok ? d : 0;
}

bool Recordset::toBoolean(const QVariant& v) {
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        // "true" or "y" in any case is true and "false" is false; any other text is true only when
        // toNumber is nonzero, so "yes" is false.
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0) return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    }
    return toNumber(v) != 0;
}

QDateTime Recordset::toDateTime(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    const QString s = v.toString().trimmed();
    static const char* formats[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss.zzz",
                                    "yyyy-MM-dd", "MM/dd/yyyy", "M/d/yyyy", "MM/dd/yyyy h:mm:ss AP",
                                    "M/d/yyyy h:mm:ss AP", "MM/dd/yyyy HH:mm:ss", "MM/dd/yy"};
    for (const char* f : formats) {
        // Formats are tried in order with the C locale, and the first valid parse wins; text
        // matching none gives an invalid QDateTime.
        QDateTime dt = QLocale::c().toDateTime(s, QString::fromLatin1(f));
        if (dt.isValid()) return dt;
    }
    return {};
}

std::vector<ResultColumn>& Recordset::writableData() {
    // Another Recordset still shares the columns, so this one copies them before writing and
    // leaves the other's view unchanged.
    if (data_.use_count() > 1) data_ = std::make_shared<std::vector<ResultColumn>>(*data_);
    return *data_;
}

void Recordset::beginEdit() {
    if (!target_) throw Error(QStringLiteral("This list cannot be updated: it was not read from one table."));
    // Only the first change of a row takes the snapshot: `original` is what writeBack receives for
    // its still-unchanged check, and later setValue calls add to the same pending row.
    if (target_->pending.empty()) {
        checkPosition();
        target_->original = row(pos_);
        target_->pending = target_->original;
        target_->changed.assign(columns_.size(), false);
    }
}

void Recordset::setValue(const QString& field, const QVariant& v) {
    int i = fieldIndex(field);
    if (i < 0) throw Error(QStringLiteral("The result has no field named %1.").arg(field), ErrorKind::MissingObject);
    beginEdit();
    target_->pending[i] = v;
    target_->changed[i] = true;
}

void Recordset::addNew() {
    if (!target_) throw Error(QStringLiteral("This list cannot be updated: it was not read from one table."));
    // Every column grows by one Null row, and the cursor moves onto it. Pending is all Null but
    // not empty, so update() writes the row even if no field was set.
    for (ResultColumn& column : writableData()) column.resize(size_t(rowCount_) + 1);
    ++rowCount_;
    pos_ = rowCount_ - 1;
    target_->original.assign(columns_.size(), QVariant());
    target_->pending = target_->original;
    target_->changed.assign(columns_.size(), false);
    target_->adding = true;
}

void Recordset::update() {
    if (!target_) throw Error(QStringLiteral("This list cannot be updated: it was not read from one table."));
    // Empty pending means no setValue or addNew since the last update.
    if (target_->pending.empty()) return;  // nothing changed
    // The write-back comes first: if it throws, the columns and the pending values stay as they
    // were.
    target_->connection->writeBack(*target_, columns_);
    auto& data = writableData();
    // The written values become the row's cells through set, so texts are stored as Text and
    // anything else as Other.
    for (size_t i = 0; i < data.size(); ++i) data[i].set(size_t(pos_), target_->pending[i]);
    target_->pending.clear();
    target_->changed.clear();
    target_->adding = false;
}

}  // namespace db
