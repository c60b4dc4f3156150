#include "PageWalk.h"

#include <QSet>
#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db::store {
namespace {

quint32 be16(const uchar* p) { return quint32(p[0]) << 8 | quint32(p[1]); }
quint32 be32(const uchar* p) { return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]); }

// A variable-length integer of the file format at `p`, which must end before `end`; false when it
// does not.
bool varint(const uchar*& p, const uchar* end, quint64* value) {
    quint64 v = 0;
    for (int i = 0; i < 9; ++i) {
        if (p >= end) return false;
        const uchar b = *p++;
        if (i == 8) {
            *value = v << 8 | b;
            return true;
        }
        v = v << 7 | (b & 0x7f);
        if (!(b & 0x80)) {
            *value = v;
            return true;
        }
    }
    return false;
}

// The file mapped for reading; unmapped when it ends.
struct Mapped {
    const uchar* data = nullptr;
    qint64 size = 0;
    explicit Mapped(int fd) {
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size > 0) {
            void* m = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0);
            if (m != MAP_FAILED) {
                data = static_cast<const uchar*>(m);
                size = st.st_size;
                ::madvise(m, size_t(size), MADV_WILLNEED);
            }
        }
    }
    ~Mapped() {
        if (data) ::munmap(const_cast<uchar*>(data), size_t(size));
    }
    Mapped(const Mapped&) = delete;
    Mapped& operator=(const Mapped&) = delete;
};

class Walk {
public:
    Walk(const Mapped& file, PageAccount& account, const std::vector<Tree>& trees, const std::atomic<bool>& stop)
        : file_(file), a_(account), trees_(trees), stop_(stop) {}

    bool run() {
        const uchar* h = file_.data;
        if (!h || file_.size < 100 || memcmp(h, "SQLite format 3", 16) != 0) return false;
        a_.pageSize = be16(h + 16) == 1 ? 65536 : be16(h + 16);
        if (a_.pageSize < 512 || (a_.pageSize & (a_.pageSize - 1)) != 0) return false;
        usable_ = a_.pageSize - h[20];
        if (usable_ < 480) return false;
        // Pages of its own beside the trees (pointer maps): not this account's to tell.
        if (be32(h + 52) != 0) return false;
        const qint64 inFile = file_.size / a_.pageSize;
        const qint64 inHeader = be32(h + 28);
        pages_ = inHeader != 0 && be32(h + 92) == be32(h + 24) ? inHeader : inFile;
        if (pages_ > inFile) {
            fault(QStringLiteral("The header counts %1 pages; the file holds %2").arg(pages_).arg(inFile));
            pages_ = inFile;
        }
        a_.owner.assign(size_t(pages_ + 1), PageAccount::kNone);
        const qint64 lockByte = (qint64(1) << 30) / a_.pageSize + 1;
        if (lockByte <= pages_) a_.owner[size_t(lockByte)] = PageAccount::kLockByte;
        a_.walked = true;
        freeList();
        for (int t = 0; t < int(trees_.size()) && !stop_; ++t) tree(t);
        unreached_ = std::count(a_.owner.begin() + 1, a_.owner.end(), PageAccount::kNone);
        if (unreached_ > 0) overflowPages();
        for (qint64 p = 1; p <= pages_ && !stop_; ++p)
            if (a_.owner[size_t(p)] == PageAccount::kNone) fault(QStringLiteral("Page %1 is never used").arg(p));
        return true;
    }

private:
    const uchar* page(qint64 p) const { return file_.data + (p - 1) * a_.pageSize; }

    void fault(const QString& what) {
        if (a_.faults.size() < 10) a_.faults << what;
        ++a_.faultCount;
    }

    QString whose(int owner) const {
        if (owner == PageAccount::kFree) return QStringLiteral("the free list");
        if (owner == PageAccount::kLockByte) return QStringLiteral("the lock-byte page");
        return QStringLiteral("tree %1").arg(trees_[size_t(owner)].root);
    }

    // Takes page `p` for `owner`: false (the fault told) when it is beyond the file or taken already.
    bool take(qint64 p, int owner) {
        const QString of = owner >= 0 ? QStringLiteral("Tree %1").arg(trees_[size_t(owner)].root) : QStringLiteral("Freelist");
        if (p < 1 || p > pages_) {
            fault(QStringLiteral("%1: page %2 is beyond the file's %3 pages").arg(of).arg(p).arg(pages_));
            return false;
        }
        int& o = a_.owner[size_t(p)];
        if (o != PageAccount::kNone) {
            fault(QStringLiteral("%1: 2nd reference to page %2 (of %3)").arg(of).arg(p).arg(whose(o)));
            return false;
        }
        o = owner;
        --unreached_;
        return true;
    }

    void freeList() {
        const uchar* h = file_.data;
        const qint64 told = be32(h + 36);
        qint64 seen = 0;
        for (qint64 trunk = be32(h + 32); trunk != 0 && !stop_;) {
            if (!take(trunk, PageAccount::kFree)) break;
            ++seen;
            const uchar* t = page(trunk);
            const qint64 leaves = be32(t + 4);
            if (leaves > usable_ / 4 - 2) {
                fault(QStringLiteral("Freelist: %1 leaves on trunk page %2").arg(leaves).arg(trunk));
                break;
            }
            for (qint64 i = 0; i < leaves; ++i)
                if (take(be32(t + 8 + 4 * i), PageAccount::kFree)) ++seen;
            trunk = be32(t);
        }
        if (seen != told) fault(QStringLiteral("Freelist: size is %1 but should be %2").arg(seen).arg(told));
    }

    // A tree's interior pages are read, its leaves (most of its pages) only taken: every leaf of a
    // tree is as deep as its first, so the pages beneath an interior page at the leaves' depth less
    // one are leaves. A tree not so made is found by the table's own check; here its pages are
    // then not all reached, which is told too. A leaf is read only where some page is not reached
    // by the trees and the free list: for the overflow pages of its rows (see overflowPages).
    void tree(int t) {
        const qint64 root = trees_[size_t(t)].root;
        if (root >= 1 && root <= pages_) {
            const int type = page(root)[root == 1 ? 100 : 0];
            if (type != 2 && type != 5 && type != 10 && type != 13) {
                take(root, t);
                fault(QStringLiteral("Tree %1 page %1: not a tree page").arg(root));
                return;
            }
        }
        int depth = 0;  // of the leaves, the root's being 0
        for (qint64 p = root; p >= 1 && p <= pages_ && depth < 64; ++depth) {
            const uchar* pg = page(p) + (p == 1 ? 100 : 0);
            if (pg[0] != 2 && pg[0] != 5) break;
            // Its first child: that of its first row, or its right-most where it has no row.
            const qint64 offset = be16(pg + 3) > 0 ? be16(pg + 12) : 0;
            p = offset > 0 && offset + 4 <= usable_ ? be32(page(p) + offset) : be32(pg + 8);
        }
        std::vector<std::pair<qint64, int>> pending{{root, 0}};
        qint64 visited = 0;
        while (!pending.empty()) {
            if ((++visited & 4095) == 0 && stop_) return;
            const auto [p, level] = pending.back();
            pending.pop_back();
            if (!take(p, t)) continue;
            if (level >= depth) {
                leaves_.emplace_back(p, t);
                continue;
            }
            const uchar* pg = page(p);
            const qint64 at = p == 1 ? 100 : 0;
            const int type = pg[at];
            if (type != 2 && type != 5) {
                fault(QStringLiteral("Tree %1 page %2: not an interior page above its leaves").arg(root).arg(p));
                continue;
            }
            const qint64 cells = be16(pg + at + 3);
            const qint64 pointers = at + 12;
            if (pointers + 2 * cells > usable_) {
                fault(QStringLiteral("Tree %1 page %2: %3 cells do not fit").arg(root).arg(p).arg(cells));
                continue;
            }
            pending.emplace_back(be32(pg + at + 8), level + 1);
            const uchar* end = pg + usable_;
            for (qint64 i = 0; i < cells; ++i) {
                const qint64 offset = be16(pg + pointers + 2 * i);
                if (offset < pointers + 2 * cells || offset + 4 > usable_) {
                    fault(QStringLiteral("Tree %1 page %2 cell %3: out of the page").arg(root).arg(p).arg(i));
                    continue;
                }
                pending.emplace_back(be32(pg + offset), level + 1);
                if (type == 2) overflow(t, pg + offset + 4, end, false);  // an index's interior cell holds a key
            }
        }
    }

    // The overflow pages of the rows on the leaves, read only while a page is not reached.
    void overflowPages() {
        for (qint64 i = 0; i < qint64(leaves_.size()) && unreached_ > 0 && !stop_; ++i) {
            const auto [p, t] = leaves_[size_t(i)];
            const uchar* pg = page(p);
            const qint64 at = p == 1 ? 100 : 0;
            const int type = pg[at];
            if (type != 10 && type != 13) continue;  // the table's own check tells
            const qint64 cells = be16(pg + at + 3);
            const qint64 pointers = at + 8;
            if (pointers + 2 * cells > usable_) continue;
            for (qint64 c = 0; c < cells; ++c) {
                const qint64 offset = be16(pg + pointers + 2 * c);
                if (offset >= pointers + 2 * cells && offset < usable_) overflow(t, pg + offset, pg + usable_, type == 13);
            }
        }
    }

    // The overflow pages of the cell at `c` (after its child's page number), if it has any.
    void overflow(int t, const uchar* c, const uchar* end, bool tableLeaf) {
        quint64 payload = 0, rowid = 0;
        if (!varint(c, end, &payload) || (tableLeaf && !varint(c, end, &rowid))) return;  // the table's own check tells
        const qint64 u = usable_;
        const qint64 most = tableLeaf ? u - 35 : (u - 12) * 64 / 255 - 23;
        if (qint64(payload) <= most) return;
        const qint64 least = (u - 12) * 32 / 255 - 23;
        const qint64 k = least + qint64((payload - quint64(least)) % quint64(u - 4));
        const qint64 here = k <= most ? k : least;
        if (c + here + 4 > end) return;
        qint64 chain = (qint64(payload) - here + u - 5) / (u - 4);
        for (qint64 q = be32(c + here); q != 0 && chain-- > 0 && !stop_;) {
            if (!take(q, t)) return;
            q = be32(page(q));
        }
    }

    const Mapped& file_;
    PageAccount& a_;
    const std::vector<Tree>& trees_;
    const std::atomic<bool>& stop_;
    qint64 usable_ = 0;
    qint64 pages_ = 0;
    std::vector<std::pair<qint64, int>> leaves_;  // each leaf taken, with its tree
    qint64 unreached_ = 0;                          // pages of no tree nor of the free list yet
};

}  // namespace

PageAccount walkPages(int fd, const std::vector<Tree>& trees, const std::atomic<bool>& stop) {
    PageAccount account;
    const Mapped mapped(fd);
    if (!Walk(mapped, account, trees, stop).run()) {
        account = PageAccount{};
        account.walked = false;
    }
    return account;
}

QStringList PageAccount::tablesWithin(const ByteRanges& changed, const std::vector<Tree>& trees) const {
    QSet<QString> seen;
    QStringList tables;
    if (pageSize <= 0) return tables;
    const qint64 pages = qint64(owner.size()) - 1;
    for (const auto& [from, to] : changed) {
        for (qint64 p = from / pageSize + 1; p <= pages && (p - 1) * pageSize < to; ++p) {
            const int o = owner[size_t(p)];
            if (o >= 0 && !seen.contains(trees[size_t(o)].table)) {
                seen.insert(trees[size_t(o)].table);
                tables << trees[size_t(o)].table;
            }
        }
    }
    return tables;
}

}  // namespace db::store
