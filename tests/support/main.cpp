#include "Memory.h"

#include <QApplication>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// The test programs' own sanitizer settings (the environment's ASAN_OPTIONS and UBSAN_OPTIONS still
// win). Leaks are not checked: a test program ends with Qt's, fontconfig's and the platform
// plugin's caches still held, and with the windows a test left to the application, none of which
// is a fault; overruns, reads after free, double frees and undefined behaviour stop the test.
extern "C" const char* __asan_default_options() { return "detect_leaks=0:check_initialization_order=1"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
#endif

int main(int argc, char** argv) {
    // The heap as the program prepares it (nothing under AddressSanitizer): the tests of the
    // optimised build run on the memory the users' program runs on.
    platform::prepareHeap();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("NestoviaTests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
