// A whole process that does what a list window does with a large list: open the store, read the
// list, bind it into a grid and show it. The benchmarks start it as a new process and compare it
// with the sqlite3 tool reading the same rows from the same file.
//   bench_tool_open_bind FOLDER QUERY [REPEATS [SETTINGS]]
// With REPEATS, the list is read again that many times in the same process and the times of the
// first and of the later (warm) readings are written to standard output in milliseconds.
// SETTINGS: statements run first (e.g. other page-cache or memory-map sizes, to size them).
#include "db/Connection.h"
#include "Memory.h"
#include "hospital/Hospital.h"
#include "vb/FlexGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double showList(db::Connection& connection, vb::FlexGrid& grid, const QString& query) {
    QElapsedTimer t;
    t.start();
    grid.bind(connection.open(db::sql(query)));
    grid.show();
    QApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER QUERY [REPEATS]\n", argv[0]);
        return 2;
    }
    platform::prepareHeap();  // as the program does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    hospital::install(hospital::Data::SchemaOnly);
    const auto connection = db::Connection::openEmbedded({QString::fromLocal8Bit(argv[1]), 5000});
    const QString query = QString::fromLocal8Bit(argv[2]);
    const int repeats = argc > 3 ? std::atoi(argv[3]) : 0;
    if (argc > 4) connection->execute(db::sql(QString::fromLocal8Bit(argv[4])));
    vb::FlexGrid grid;
    grid.resize(1000, 700);
    const double first = showList(*connection, grid, query);
    std::vector<double> warm;
    for (int i = 0; i < repeats; ++i) warm.push_back(showList(*connection, grid, query));
    if (!warm.empty()) {
        std::nth_element(warm.begin(), warm.begin() + qsizetype(warm.size() / 2), warm.end());
        std::printf("%d %.3f %.3f\n", grid.Rows() - 1, first, warm[warm.size() / 2]);
    }
    return grid.Rows() > 1 ? 0 : 1;
}
