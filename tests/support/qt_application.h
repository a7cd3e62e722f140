#pragma once

#include <QApplication>

namespace kelvaro::testing {

// The one QApplication a widget test needs, with a command line of its own; as a member or base
// of a fixture it lives for the test.
struct QtApplication {
    int argc = 1;
    char name[8] = "kelvaro";
    char* argv[1] = {name};
    QApplication application{argc, argv};
};

}  // namespace kelvaro::testing
