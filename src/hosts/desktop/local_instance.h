#pragma once

#include <QLocalServer>
#include <QString>
#include <memory>
#include <string_view>

#include "platform/instance.h"

namespace kelvaro::platform {

class EmulatedWindow;

// Single instance through a local socket per user and program folder. The socket lives in the
// user's runtime folder (else the temporary folder, with the user id in its name) and only its
// owner may connect.
class LocalInstance : public Instance {
public:
    explicit LocalInstance(EmulatedWindow& window) : window_(window) {}
    ~LocalInstance() override;

    int find_running(std::string_view program_folder, bool show_history) override;
    int become_running(std::string_view program_folder) override;

    // The socket path used for a program folder.
    static QString socket_name(std::string_view program_folder);

private:
    void serve(class QLocalSocket* peer);

    EmulatedWindow& window_;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace kelvaro::platform
